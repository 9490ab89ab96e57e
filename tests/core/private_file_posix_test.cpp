#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/private_file.h"
#include "support/temp_dir.h"

namespace tornelle {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& p) {
    struct stat info;
    EXPECT_EQ(::stat(p.c_str(), &info), 0) << p;
    return info.st_mode & 07777;
}

TEST(PrivateFile, NewFileIsTheOwnersAlone) {
    test::TempDir dir;
    EXPECT_EQ(replacePrivateFile(dir.appDir() + u"out.csv", "a,b\r\n").status, FileStatus::Ok);
    EXPECT_EQ(dir.read("out.csv"), "a,b\r\n");
    EXPECT_EQ(modeOf(dir.file("out.csv")), 0600u);
}

// An export is never read back: the read bound of the program's own files
// does not stop it.
TEST(PrivateFile, TakesMoreThanTheReadBound) {
    test::TempDir dir;
    const std::string bytes(static_cast<std::size_t>(MaxReadSize) + 1, 'x');
    EXPECT_EQ(replacePrivateFile(dir.appDir() + u"out.csv", bytes).status, FileStatus::Ok);
    EXPECT_EQ(fs::file_size(dir.file("out.csv")), bytes.size());
}

// A file others could read is closed to them, also behind a link.
TEST(PrivateFile, OlderFileOpenToOthersIsClosedToThem) {
    for (const bool throughLink : {false, true}) {
        test::TempDir dir;
        dir.write("old.csv", "old");
        fs::permissions(dir.file("old.csv"), fs::perms(0664));
        if (throughLink) fs::create_symlink("old.csv", dir.file("link.csv"));
        const Text path = dir.appDir() + (throughLink ? u"link.csv" : u"old.csv");
        EXPECT_EQ(replacePrivateFile(path, "new").status, FileStatus::Ok);
        EXPECT_EQ(dir.read("old.csv"), "new");
        EXPECT_EQ(modeOf(dir.file("old.csv")), 0600u) << throughLink;
        EXPECT_EQ(fs::is_symlink(dir.file("link.csv")), throughLink);
    }
}

TEST(PrivateFile, MissingFolderFails) {
    test::TempDir dir;
    EXPECT_NE(replacePrivateFile(dir.appDir() + u"no/out.csv", "x").status, FileStatus::Ok);
    EXPECT_FALSE(dir.exists("no"));
}

}  // namespace
}  // namespace tornelle
