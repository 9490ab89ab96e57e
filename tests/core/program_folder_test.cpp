#include "core/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>

#include "robustness/child_process.h"
#endif
#include "support/temp_dir.h"

namespace tornelle {
namespace {

TEST(ProgramFolder, IsTheFolderHoldingTheRunningProgram) {
    Text folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), PathSeparator);
#ifdef _WIN32
    const char* const program = "core_tests.exe";
#else
    const char* const program = "core_tests";
#endif
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(folder) / program));
}

TEST(ProgramFolder, WithTrailingSeparatorEndsWithExactlyOne) {
    struct Case {
        Text folder;
        Text expected;
    } cases[] = {
        {u"/", u"/"},
        {u"/opt/tornelle", u"/opt/tornelle/"},
        {u"/opt/tornelle/", u"/opt/tornelle/"},
        {u"C:/", u"C:/"},
    };
    for (const Case& c : cases) EXPECT_EQ(withTrailingSeparator(c.folder), c.expected);
}

namespace fs = std::filesystem;

// Names the folder in which programs keep the user's data.
void setUserDataFolder(const fs::path& folder) {
#ifdef _WIN32
    ASSERT_EQ(::_wputenv_s(L"LOCALAPPDATA", folder.c_str()), 0);
#else
    ASSERT_EQ(::setenv("XDG_DATA_HOME", folder.c_str(), 1), 0);
#endif
}

TEST(AppFolder, WritableProgramFolderKeepsItsFilesBesideIt) {
    test::TempDir program;
    setUserDataFolder(program.path() / "elsewhere");
    EXPECT_EQ(appFolder(program.folderText()), program.folderText());
    EXPECT_FALSE(fs::exists(program.path() / "elsewhere"));
}

// A program folder we cannot write to (here: one that is not there) sends
// the files to the user's data folder, made with every folder on the way.
TEST(AppFolder, ProgramFolderWeCannotWriteUsesTheUsersDataFolder) {
    test::TempDir dir;
    setUserDataFolder(dir.path() / "data" / "deeper");
    const Text expected = dir.folderText() + u"/data/deeper/Tornelle";
    EXPECT_EQ(appFolder(dir.folderText() + u"/missing"), expected);
    EXPECT_TRUE(fs::is_directory(dir.path() / "data" / "deeper" / "Tornelle"));
    EXPECT_EQ(appFolder(dir.folderText() + u"/missing"), expected);
}

#ifndef _WIN32  // modes, other users and the XDG variables, in forked children
// The mode bits of a folder, or -1 when it is missing.
int folderMode(const fs::path& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return -1;
    return static_cast<int>(info.st_mode & 07777);
}

// As a system install: a program folder that only root may write, used by
// the unprivileged user, with each way of naming the user's data folder.
TEST(AppFolder, ReadOnlyProgramFolderUsesTheUsersDataFolder) {
    struct Case {
        const char* name;
        bool setXdg;           // XDG_DATA_HOME names <home>/data
        const char* xdgValue;  // else this value, or unset when null
        const char* expected;  // under <home>
    } cases[] = {
        {"XDG_DATA_HOME", true, nullptr, "data/Tornelle"},
        {"default", false, nullptr, ".local/share/Tornelle"},
        {"relative XDG_DATA_HOME ignored", false, "data", ".local/share/Tornelle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir program;
        test::TempDir home;
        fs::permissions(program.path(), fs::perms(0755));
        test::handOver(home.path());
        test::runInChild([&] {
            if (::geteuid() == 0) {
                // Root may write anywhere; only another user shows the case.
                test::dropToUnprivilegedUser(home.path());
                if (::access(program.path().c_str(), W_OK) == 0) ::_exit(test::ChildCannotSetUp);
            } else if (::chmod(program.path().c_str(), 0555) != 0) {
                ::_exit(test::ChildCannotSetUp);
            }
            ::setenv("HOME", home.path().c_str(), 1);
            if (c.setXdg) {
                ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
            } else if (c.xdgValue) {
                ::setenv("XDG_DATA_HOME", c.xdgValue, 1);
            } else {
                ::unsetenv("XDG_DATA_HOME");
            }
            const fs::path expected = home.path() / c.expected;
            EXPECT_EQ(toUtf8(appFolder(program.folderText())), expected.string());
            EXPECT_EQ(folderMode(expected), 0700);
            // Asked again, the folder is there and stays the answer.
            EXPECT_EQ(toUtf8(appFolder(program.folderText())), expected.string());
        });
    }
}

TEST(AppFolder, NoUserDataFolderFallsBackToTheProgramFolder) {
    test::TempDir program;
    fs::permissions(program.path(), fs::perms(0755));
    test::runInChild([&] {
        if (::geteuid() == 0) {
            if (::setgid(test::NobodyId) != 0 || ::setuid(test::NobodyId) != 0)
                ::_exit(test::ChildCannotSetUp);
        } else if (::chmod(program.path().c_str(), 0555) != 0) {
            ::_exit(test::ChildCannotSetUp);
        }
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("HOME");
        EXPECT_EQ(appFolder(program.folderText()), program.folderText());
    });
}
#endif

}  // namespace
}  // namespace tornelle
