// A CSV export killed on a file system that gives no unnamed files (FAT,
// exFAT) leaves its named temporary file, every password in it, beside the
// chosen file: the next start removes it, and nothing else there.
// POSIX's: the kill comes from a file-size limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/file_io.h"
#include "program_folder.h"
#include "support/u8.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(KilledExport, ItsNamedCopyIsRemovedAtTheNextStart) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's runtime must be the first library: none is preloaded";
    ProgramFolder folder;
    // Beside the data folder's own clean-up: a folder of the user's.
    const fs::path out = folder.dir.file("exports");
    const std::string prefix = toUtf8(TempFilePrefix);
    const std::string othersCopy = prefix + "notes.txt-0123456789abcdef";
    folder.dir.write("exports/" + othersCopy, "not an export");
    folder.dir.write("exports/old.csv", "the user's");
    ProcessOptions options;
    options.environment.push_back(std::string("LD_PRELOAD=") + TORNELLE_FAULT_SHIM);
    options.environment.push_back("TORNELLE_FAULT_DIR=" + folder.dir.path().string() + "/");
    options.environment.push_back("TORNELLE_FAULT_NO_TMPFILE=1");
    options.environment.push_back("TORNELLE_FAULT_KILL_IN=" + out.string() + "/");
    {
        auto program = folder.startDriven(options);
        program->send("answer はい");
        EXPECT_TRUE(program->waitFor("done answer"));
        program->send("export " + (out / "all.csv").string());
        EXPECT_TRUE(program->waitFor("done export"));
        // The warning before it is answered Yes; nothing comes after it.
        EXPECT_TRUE(program->waitFor("box ", std::chrono::seconds(10)));
        EXPECT_FALSE(program->waitFor("box ", std::chrono::seconds(10)));
        const std::optional<int> status = program->wait();
        ASSERT_TRUE(status && WIFSIGNALED(*status)) << "the export was not killed";
    }
    std::vector<std::string> left = names(out);
    ASSERT_EQ(left.size(), 3u);
    ASSERT_TRUE(left[0].starts_with(prefix + "all.csv-")) << left[0];
    EXPECT_NE(folder.dir.read("exports/" + left[0]).find("pw-site1"), std::string::npos);

    auto again = folder.startDriven();
    again->send("close");
    EXPECT_TRUE(exitedWith(again->wait(), 0));
    EXPECT_EQ(names(out), (std::vector<std::string>{othersCopy, "old.csv"}));
    for (const std::string& name : names(folder.dir.path()))
        EXPECT_FALSE(name.starts_with(".tornelle-export")) << name;
}

}  // namespace
}  // namespace tornelle::test
