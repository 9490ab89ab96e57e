// The monthly backup where POSIX sets the fault up: symbolic links in place
// of the copy or its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/backup.h"
#include "march_start.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

// The records never go through a link or into something else of the name.
TEST(BackupCheck, RefusesALinkOrAnotherKindInPlaceOfTheCopyOrItsFolder) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> place;
        const char* refused;  // the name in the message
        const char* expected;
    } cases[] = {
        {"CopyIsALink",
         [](const TempDir& dir) {
             dir.write("outside.txt", "outside");
             std::filesystem::create_directory(dir.file("BK"));
             std::filesystem::create_symlink("../outside.txt", dir.file("BK/data202703.bak"));
         },
         "BK/data202703.bak", "通常のファイル"},
        {"CopyIsADanglingLink",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir.file("BK"));
             std::filesystem::create_symlink("../nowhere", dir.file("BK/data202703.bak"));
         },
         "BK/data202703.bak", "通常のファイル"},
        {"CopyIsAFolder",
         [](const TempDir& dir) {
             std::filesystem::create_directories(dir.file("BK/data202703.bak"));
         },
         "BK/data202703.bak", "通常のファイル"},
        {"FolderIsALink",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir.file("elsewhere"));
             std::filesystem::create_symlink("elsewhere", dir.file("BK"));
         },
         "BK", "フォルダー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarchStart start;
        const TempDir& dir = start.dir;
        FakeForm& f = start.f;
        dir.write("data.dat", "records");
        c.place(dir);
        Backup_Check(f.state, f.dialogs, f.clock);
        EXPECT_EQ(
            f.dialogs.messages,
            std::vector<Text>{u"バックアップを作成できませんでした。\r\n" +
                              dir.shown(fromUtf8(c.refused)) + u"\r\nはシンボリックリンクか、" +
                              fromUtf8(c.expected) + u"ではないため使えません。"});
        EXPECT_EQ(f.state.BackupMonth, u"202703");
        if (dir.exists("outside.txt")) {
            EXPECT_EQ(dir.read("outside.txt"), "outside");
        }
        EXPECT_FALSE(dir.exists("nowhere"));
        if (dir.exists("elsewhere")) {
            EXPECT_TRUE(std::filesystem::is_empty(dir.file("elsewhere")));
        }
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file(c.refused)) ||
                    std::filesystem::is_directory(dir.file(c.refused)));
    }
}

}  // namespace
}  // namespace tornelle::test
