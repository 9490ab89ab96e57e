// The real program while another process rewrites data.dat as a sync
// engine does: a whole new file put in place by a rename. The next save
// keeps both sides' changes, with no conflict copy and no question.
// POSIX's until a rename under the running program is tried under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "program_folder.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

// Replaces data.dat as an engine does: the new file is written under
// another name, then renamed over it.
void replaceByRename(const ProgramFolder& folder, const std::string& bytes) {
    folder.dir.write(".engine.data.dat.tmp", bytes);
    fs::rename(folder.dir.file(".engine.data.dat.tmp"), folder.dir.file("data.dat"));
}

// The sites of data.dat, in file order.
std::vector<std::string> fileSites(const ProgramFolder& folder) {
    std::vector<std::string> sites;
    const std::string data = folder.data();
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t end = data.find("\r\n", at);
        const std::string line = data.substr(at, end - at);
        if (line.size() > 1) sites.push_back(line.substr(1, line.find('"', 1) - 1));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return sites;
}

bool holds(const std::vector<std::string>& sites, const std::string& site) {
    return std::count(sites.begin(), sites.end(), site) == 1;
}

std::vector<std::string> conflictCopies(const ProgramFolder& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder.dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".conflict-") != std::string::npos) found.push_back(name);
    }
    return found;
}

TEST(OutsideWriter, TheNextSaveKeepsTheOtherVersionsChanges) {
    ProgramFolder folder;
    auto program = folder.startDriven();
    // The other machine added a site and removed site2.
    replaceByRename(folder, siteLine("outside") + siteLine("site1") + siteLine("site3"));
    program->send("register siteNew");
    ASSERT_TRUE(program->waitFor("done register"));
    ASSERT_TRUE(program->waitFor("box 登録しました"));

    const std::vector<std::string> sites = fileSites(folder);
    for (const char* kept : {"siteNew", "outside", "site1", "site3"})
        EXPECT_TRUE(holds(sites, kept)) << kept << " is not in data.dat once";
    EXPECT_FALSE(holds(sites, "site2")) << "the other side's removal came back";
    EXPECT_EQ(sites.size(), 4u);
    EXPECT_EQ(conflictCopies(folder), std::vector<std::string>{});
    program->send("close");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
    for (const std::string& line : program->seen())
        EXPECT_FALSE(line.find("他のプログラム") != std::string::npos) << line;
}

// Both sides changed one site: both records stay, and the other side's
// under a name of its own.
TEST(OutsideWriter, ASiteChangedOnBothSidesKeepsBothRecords) {
    ProgramFolder folder;
    auto program = folder.startDriven();
    replaceByRename(folder, siteLine("site1") + siteLine("site2") +
                                "\"site3\",\"id-outside\",\"pw-site3\",\"\",\"\",\"\",\"\",\"\","
                                "\"\"\r\n");
    program->send("type Text1_1 id-here");
    ASSERT_TRUE(program->waitFor("done type"));
    program->send("answer はい");
    ASSERT_TRUE(program->waitFor("done answer"));
    program->send("register site3");  // overwrites site3
    ASSERT_TRUE(program->waitFor("done register"));
    ASSERT_TRUE(program->waitFor("box 更新しました"));

    const std::string data = folder.data();
    EXPECT_NE(data.find("\"site3\",\"id-here\""), std::string::npos) << data;
    EXPECT_NE(data.find(",\"id-outside\""), std::string::npos) << data;
    const std::vector<std::string> sites = fileSites(folder);
    EXPECT_EQ(sites.size(), 4u);
    EXPECT_EQ(std::count_if(sites.begin(), sites.end(),
                            [](const std::string& s) { return s.starts_with("site3"); }),
              2);
    EXPECT_EQ(conflictCopies(folder), std::vector<std::string>{});
    program->send("close");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
}

}  // namespace
}  // namespace tornelle::test
