// The real program keeps every change somewhere and says where: a save it
// must refuse goes to a copy beside data.dat, closing names what reached no
// file, a save never makes a data.dat it could not read back, the backup
// question follows only a copy that was made, and someone else's rewrite is
// seen however well it hides, and merged.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>

#include "closing_question.h"
#include "core/file_io.h"
#include "program_folder.h"
#include "support/file_times.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

// The files beside data.dat whose names start with `prefix`.
std::vector<fs::path> filesStartingWith(const ProgramFolder& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder.dir.path()))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

// A file as the program names it in its messages: with the system's own
// separators ("\\" on Windows).
std::string shown(const fs::path& file) {
    return fs::path(file).make_preferred().string();
}

// Windows has no modes: there a copy is as private as its folder.
bool ownerOnly([[maybe_unused]] const fs::path& path) {
#ifdef _WIN32
    return true;
#else
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0777) == 0600;
#endif
}

// Every box the program showed so far: once "active" has come back, or,
// when it has ended, once all it wrote is read.
std::vector<std::string> boxes(ProgramProcess& program, bool ended = false) {
    if (ended) {
        EXPECT_FALSE(program.waitFor("\n"));
    } else {
        program.send("active");
        EXPECT_TRUE(program.waitFor("active "));
    }
    std::vector<std::string> shown;
    for (const std::string& line : program.seen())
        if (line.starts_with("box ")) shown.push_back(line.substr(4));
    return shown;
}

// Waits for a box whose text holds `part`: the monthly backup's boxes come
// just after the window's first paint.
void waitForBox(ProgramProcess& program, const std::string& part) {
    for (;;) {
        const auto box = program.waitFor("box ");
        ASSERT_TRUE(box) << "no box with " << part;
        if (contains(*box, part)) return;
    }
}

// Registers "siteNew" and gives the box that follows (the empty text when
// none came).
std::string registerSiteNew(ProgramProcess& program) {
    program.send("register siteNew");
    EXPECT_TRUE(program.waitFor("done register"));
    std::optional<std::string> box = program.waitFor("box ");
    EXPECT_TRUE(box) << "no box after the registration";
    return box.value_or("");
}

TEST(KeptChanges, ARefusedSaveKeepsTheRecordBesideTheFileAndClosingAsksFirst) {
    ProgramFolder folder(0);
    fs::remove(folder.dir.file("data.dat"));
    folder.dir.write("data.dat/notes.txt", "someone's notes");
    auto program = folder.startDriven();
    ASSERT_EQ(boxes(*program).size(), 1u) << "the start names the folder";

    const std::string told = registerSiteNew(*program);
    const std::vector<fs::path> copies = filesStartingWith(folder, "data.dat.unsaved-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(contains(told, "保存しませんでした")) << told;
    EXPECT_TRUE(contains(told, shown(copies[0]))) << told;
    EXPECT_FALSE(contains(told, "登録しました")) << told;
    EXPECT_TRUE(contains(folder.dir.read(copies[0].filename().string()), "\"siteNew\""));
    EXPECT_TRUE(ownerOnly(copies[0]));

    // The memo cannot reach init.ini: closing asks, and Enter, which answers
    // No there, keeps the window. The next box is the closing's question:
    // the registration said no more.
    const std::string question = closeWithAMemoThatCannotBeSaved(*program, folder, "enter");
    EXPECT_TRUE(contains(question, "メモ欄の内容と今回の設定は次回の起動に引き継がれません。"))
        << question;
    program->send("facts");
    EXPECT_EQ(program->waitFor("title "), "Tornelle") << "the window stays";

    program->send("answer はい");
    ASSERT_TRUE(program->waitFor("done answer"));
    program->send("close");
    EXPECT_TRUE(program->waitFor("box "));
    EXPECT_TRUE(exitedWith(program->wait(), 0));
    EXPECT_EQ(filesStartingWith(folder, "data.dat.unsaved-"), copies) << "no second copy";
    EXPECT_EQ(folder.dir.read("data.dat/notes.txt"), "someone's notes");
}

TEST(KeptChanges, NoSaveMakesADataFileBeyondTheReadBound) {
    ProgramFolder folder(0);
    const std::string head = "\"big\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"";
    const std::string tail = "\"\r\n";
    // Ten bytes short of the bound: any new line passes it.
    folder.dir.write("data.dat",
                     head + std::string(MaxReadSize - 10 - head.size() - tail.size(), 'm') + tail);
    const auto size = fs::file_size(folder.dir.file("data.dat"));
    {
        auto program = folder.startDriven();
        const std::string refused = registerSiteNew(*program);
        EXPECT_TRUE(contains(refused, "64MiBを超えて")) << refused;
        const std::vector<fs::path> copies = filesStartingWith(folder, "data.dat.unsaved-");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(contains(refused, shown(copies[0]))) << refused;
        // The copy, which the program never reads, keeps the record.
        EXPECT_GT(fs::file_size(copies[0]), static_cast<std::uintmax_t>(MaxReadSize));
        program->send("close");
        EXPECT_TRUE(exitedWith(program->wait(), 0));
        EXPECT_EQ(boxes(*program, true).size(), 1u) << "the closing has nothing more to say";
    }
    EXPECT_EQ(fs::file_size(folder.dir.file("data.dat")), size);

    // The next start reads it as before.
    auto again = folder.startDriven();
    EXPECT_TRUE(boxes(*again).empty());
}

// This month and the month before, by the system's clock, as the program
// sees them.
struct Months {
    std::string thisMonth, lastMonth;
};
Months months() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    const int year = local.tm_year + 1900, month = local.tm_mon + 1;
    const auto name = [](int y, int m) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d", y, m);
        return std::string(text);
    };
    return {name(year, month), month == 1 ? name(year - 1, 12) : name(year, month - 1)};
}

TEST(KeptChanges, LastMonthsBackupIsOfferedOnlyAfterThisMonthsWasMade) {
    const struct {
        const char* name;
        bool copyBlocked;  // a folder where this month's copy goes
    } cases[] = {{"CopyMade", false}, {"CopyBlocked", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Months m = months();
        ProgramFolder folder;
        folder.dir.write("init.ini", "\"sample.dic\",\"\",\"0\"\r\n");  // no backup yet
        const std::string last = "BK/data" + m.lastMonth + ".bak";
        folder.dir.write(last, folder.data());
        setModificationTime(folder.dir.file("data.dat"), 1700000000);
        setModificationTime(folder.dir.file(last), 1700000000);
        if (c.copyBlocked)
            fs::create_directories(folder.dir.file("BK/data" + m.thisMonth + ".bak"));

        ProgramProcess program(DrivenFile, folder.dir.path(), "tornelle_driven");
        program.send("answer はい");  // to the question, if there is one
        ASSERT_TRUE(program.waitFor("shown"));
        waitForBox(program,
                   c.copyBlocked ? "バックアップを作成できませんでした。" : "を削除しました。");
        const std::vector<std::string> shown = boxes(program);
        const bool asked = std::any_of(shown.begin(), shown.end(), [](const std::string& box) {
            return contains(box, "バックアップファイルを削除しますか？");
        });
        EXPECT_EQ(asked, !c.copyBlocked);
        EXPECT_EQ(folder.dir.exists(last), c.copyBlocked) << "はい deletes only a replaced copy";
        if (c.copyBlocked) {
            EXPECT_TRUE(contains(shown.front(), "バックアップを作成できませんでした。"))
                << shown[0];
        }
        program.send("close");
        EXPECT_TRUE(exitedWith(program.wait(), 0));
    }
}

// Someone else's version is merged into the table: their rename of site2
// stays, the new site is added, nothing is set aside.
TEST(KeptChanges, ARewriteInPlaceThatPutsTheTimeBackIsMergedBeforeTheSave) {
    ProgramFolder folder;
    auto program = folder.startDriven();
    const std::string ours = folder.data();
    std::string theirs = ours;
    theirs.replace(theirs.find("site2"), 5, "siteX");
    const std::int64_t time = modifiedAtNanoseconds(folder.dir.file("data.dat"));
    folder.dir.write("data.dat", theirs);
    setModificationTime(folder.dir.file("data.dat"), time / 1000000000, time % 1000000000);
    ASSERT_EQ(modifiedAtNanoseconds(folder.dir.file("data.dat")), time);

    EXPECT_TRUE(contains(registerSiteNew(*program), "登録しました"));
    EXPECT_TRUE(filesStartingWith(folder, "data.dat.conflict-").empty());
    program->send("close");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
    const std::string merged = folder.data();
    EXPECT_TRUE(merged.starts_with("\"siteNew\",")) << merged;
    EXPECT_TRUE(merged.ends_with(theirs)) << merged;
}

}  // namespace
}  // namespace tornelle::test
