#include "core/text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace tornelle {
namespace {

using test::TempDir;

TEST(TextFile, DecodesOnReadAndWritesTheSameBytesBack) {
    TempDir dir;
    // "あ", a byte that starts no CP932 character, then "髙".
    const std::string bytes = "\x82\xa0\xff\xfb\xfc\r\n";
    dir.write("data.dat", bytes);
    TextReadResult read = readTextFile(dir.appDir() + u"data.dat");
    ASSERT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.text.substr(0, 1), u"あ");
    EXPECT_EQ(read.text.substr(2), u"髙\r\n");
    ASSERT_EQ(replaceTextFile(dir.appDir() + u"copy.dat", read.text).status, TextWriteStatus::Ok);
    EXPECT_EQ(dir.read("copy.dat"), bytes);
    ASSERT_EQ(appendTextFile(dir.appDir() + u"copy.dat", u"い").status, TextWriteStatus::Ok);
    EXPECT_EQ(dir.read("copy.dat"), bytes + "\x82\xa2");
}

TEST(TextFile, UnencodableTextIsNotWrittenAtAll) {
    struct Case {
        const char* name;
        TextWriteResult (*write)(const Text&, TextView, FileAccess, FileFaults&);
    } cases[] = {{"replace", replaceTextFile}, {"append", appendTextFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("data.dat", "old\r\n");
        EXPECT_EQ(
            c.write(dir.appDir() + u"data.dat", u"new 😀\r\n", FileAccess::KeepMode, noFileFaults())
                .status,
            TextWriteStatus::Unencodable);
        EXPECT_EQ(
            c.write(dir.appDir() + u"fresh.dat", u"€", FileAccess::KeepMode, noFileFaults()).status,
            TextWriteStatus::Unencodable);
        EXPECT_EQ(dir.read("data.dat"), "old\r\n");
        EXPECT_FALSE(dir.exists("fresh.dat"));
    }
}

TEST(TextFile, ReportsFilesThatCannotBeReachedAsTheFileModuleDoes) {
    TempDir dir;
    EXPECT_EQ(readTextFile(dir.appDir() + u"init.ini").status, FileStatus::Missing);
    EXPECT_EQ(replaceTextFile(dir.appDir() + u"no/init.ini", u"x").status,
              TextWriteStatus::OpenFailed);
    EXPECT_EQ(appendTextFile(dir.appDir() + u"no/data.dat", u"x").status,
              TextWriteStatus::OpenFailed);
}

}  // namespace
}  // namespace tornelle
