// Where the program keeps its files, where POSIX sets the folders up:
// modes, other users, links and the XDG variables, in forked children.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/program_folder.h"
#include "robustness/child_process.h"
#include "support/temp_dir.h"
#include "usable_folder.h"

namespace tornelle {
namespace {

namespace fs = std::filesystem;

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
            EXPECT_EQ(toUtf8(usableFolder(program.folderText())), expected.string());
            EXPECT_EQ(folderMode(expected), 0700);
            // Asked again, the folder is there and stays the answer.
            EXPECT_EQ(toUtf8(usableFolder(program.folderText())), expected.string());
        });
    }
}

// A portable copy without a data folder keeps to its own, as it always did;
// an installed one has nowhere to go and says so.
TEST(AppFolder, NoUserDataFolder) {
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "portable");
        test::TempDir dir;
        const fs::path bin = dir.path() / "bin";
        fs::create_directories(bin);
        fs::permissions(bin, fs::perms(0755));
        if (installed) dir.write("share/tornelle/installed", "installed\n");
        fs::permissions(dir.path(), fs::perms(0755));
        const Text programFolder(bin.generic_u16string());
        test::runInChild([&] {
            if (::geteuid() == 0) {
                if (::setgid(test::NobodyId) != 0 || ::setuid(test::NobodyId) != 0)
                    ::_exit(test::ChildCannotSetUp);
            } else if (::chmod(bin.c_str(), 0555) != 0) {
                ::_exit(test::ChildCannotSetUp);
            }
            ::unsetenv("XDG_DATA_HOME");
            ::unsetenv("HOME");
            const AppFolderChoice choice = chooseAppFolder(programFolder);
            EXPECT_EQ(choice.refusal,
                      installed ? FolderRefusal::NoDataFolder : FolderRefusal::None);
            EXPECT_EQ(choice.folder, installed ? Text() : programFolder);
        });
    }
}

// Links the user made on the way to the data folder are followed: a moved
// ~/.local/share, XDG_DATA_HOME naming a link, a home reached through a
// link (as /home is on some systems), and the Tornelle folder itself linked
// elsewhere by the user. What is not a folder is refused, naming the
// folder that could not be made.
TEST(AppFolder, LinksTheUserMadeOnTheWayAreFollowed) {
    struct Case {
        const char* name;
        void (*layout)(const fs::path& root);  // <root>/home is HOME
        const char* xdg;                       // XDG_DATA_HOME under root, or unset
        const char* folder;                    // the folder chosen, under root
        FolderRefusal refusal;
        const char* detail;  // under root: the folder on the way that failed
    } cases[] = {
        {"~/.local/share a link",
         [](const fs::path& r) {
             fs::create_directories(r / "home/.local");
             fs::create_directories(r / "elsewhere/share");
             fs::create_directory_symlink(r / "elsewhere/share", r / "home/.local/share");
         },
         nullptr, "home/.local/share/Tornelle", FolderRefusal::None, ""},
        {"XDG_DATA_HOME a relative link",
         [](const fs::path& r) {
             fs::create_directories(r / "home");
             fs::create_directories(r / "real-data");
             fs::create_directory_symlink("real-data", r / "data");
         },
         "data", "data/Tornelle", FolderRefusal::None, ""},
        {"the home a link",
         [](const fs::path& r) {
             fs::create_directories(r / "real-home");
             fs::create_directory_symlink(r / "real-home", r / "home");
         },
         nullptr, "home/.local/share/Tornelle", FolderRefusal::None, ""},
        {"Tornelle a link of the user's",
         [](const fs::path& r) {
             fs::create_directories(r / "home/.local/share");
             fs::create_directories(r / "synced/Tornelle");
             fs::permissions(r / "synced/Tornelle", fs::perms(0700));
             fs::create_directory_symlink(r / "synced/Tornelle", r / "home/.local/share/Tornelle");
         },
         nullptr, "home/.local/share/Tornelle", FolderRefusal::None, ""},
        {"Tornelle a file",
         [](const fs::path& r) {
             fs::create_directories(r / "home/.local/share");
             std::ofstream(r / "home/.local/share/Tornelle") << "x";
         },
         nullptr, "home/.local/share/Tornelle", FolderRefusal::NotAFolder, ""},
        {"Tornelle a dangling link",
         [](const fs::path& r) {
             fs::create_directories(r / "home/.local/share");
             fs::create_directory_symlink(r / "gone", r / "home/.local/share/Tornelle");
         },
         nullptr, "home/.local/share/Tornelle", FolderRefusal::NotAFolder, ""},
        {"a file on the way",
         [](const fs::path& r) {
             fs::create_directories(r / "home/.local");
             std::ofstream(r / "home/.local/share") << "x";
         },
         nullptr, "home/.local/share/Tornelle", FolderRefusal::NotAFolderOnTheWay,
         "home/.local/share"},
        {"a folder on the way we may not make",
         [](const fs::path& r) {
             fs::create_directories(r / "home");
             fs::create_directories(r / "shut");
             fs::permissions(r / "shut", fs::perms(0555));
         },
         "shut/data", "shut/data/Tornelle", FolderRefusal::CannotCreate, "shut/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir root;
        fs::permissions(root.path(), fs::perms(0755));
        c.layout(root.path());
        test::handOver(root.path());
        test::runInChild([&] {
            // Root would make folders where the user may not.
            test::dropToUnprivilegedUser(root.path());
            ::setenv("HOME", (root.path() / "home").c_str(), 1);
            if (c.xdg) {
                ::setenv("XDG_DATA_HOME", (root.path() / c.xdg).c_str(), 1);
            } else {
                ::unsetenv("XDG_DATA_HOME");
            }
            const Text missingProgramFolder = root.folderText() + u"/no-program";
            const AppFolderChoice choice = chooseAppFolder(missingProgramFolder);
            EXPECT_EQ(choice.refusal, c.refusal);
            EXPECT_EQ(toUtf8(choice.folder), (root.path() / c.folder).string());
            if (c.refusal == FolderRefusal::CannotCreate ||
                c.refusal == FolderRefusal::NotAFolderOnTheWay) {
                EXPECT_EQ(toUtf8(choice.detail), (root.path() / c.detail).string());
            }
            if (c.refusal == FolderRefusal::None) {
                EXPECT_TRUE(fs::is_directory(root.path() / c.folder));
            }
        });
    }
}

// The data folder as the unprivileged user finds it, made by someone else
// or open to others: refused, unless only the user may write in it. Groups
// as this system has them: nogroup is also the primary group of other
// system users, and root's group holds root.
TEST(AppFolder, DataFolderOthersMayWriteInIsRefused) {
    const uid_t Root = 0;
    struct Case {
        const char* name;
        unsigned mode;
        uid_t owner;
        gid_t group;
        FolderRefusal refusal;
        const char* detail;
    } cases[] = {
        {"the user's own", 0700, test::NobodyId, test::NobodyId, FolderRefusal::None, ""},
        {"readable by others", 0755, test::NobodyId, test::NobodyId, FolderRefusal::None, ""},
        {"writable by all", 0777, test::NobodyId, test::NobodyId, FolderRefusal::OpenToOthers, ""},
        {"writable by all, sticky", 01777, test::NobodyId, test::NobodyId,
         FolderRefusal::OpenToOthers, ""},
        {"someone else's", 0777, Root, Root, FolderRefusal::OwnedByAnotherUser, ""},
        {"a group with other users", 0770, test::NobodyId, Root, FolderRefusal::OpenToGroup,
         "root"},
    };
    if (::geteuid() != 0) GTEST_SKIP() << "other users' folders need root to set up";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir home;
        fs::permissions(home.path(), fs::perms(0755));
        const fs::path folder = home.path() / "data" / "Tornelle";
        fs::create_directories(folder);
        test::handOver(home.path());
        ASSERT_EQ(::chown(folder.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        test::runInChild([&] {
            test::dropToUnprivilegedUser(home.path());
            ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
            const AppFolderChoice choice = chooseAppFolder(home.folderText() + u"/no-program");
            EXPECT_EQ(choice.refusal, c.refusal);
            EXPECT_EQ(toUtf8(choice.folder), folder.string());
            EXPECT_EQ(toUtf8(choice.detail), c.detail);
            EXPECT_EQ(folderMode(folder), static_cast<int>(c.mode));
        });
    }
}

// The folder's ACL as setfacl gives it, seen by the unprivileged user:
// write that the mask allows to another user, or to a group that holds
// one, is refused as the modes are; read, a masked write and the user's
// own entry are not. So is a file of the program's someone else owns.
TEST(AppFolder, AclOrFilesThatLetAnotherUserInAreRefused) {
    struct Case {
        const char* acl;    // for setfacl -m, or nullptr
        const char* owned;  // a file or folder made someone else's, or nullptr
        FolderRefusal refusal;
        const char* detail;  // under the folder, or the group's name
    } cases[] = {
        // clang-format off
        {"u:root:rwx",          nullptr, FolderRefusal::OpenToOthers, ""},
        {"u:root:r-x",          nullptr, FolderRefusal::None, ""},
        {"u:root:rwx,m::r-x",   nullptr, FolderRefusal::None, ""},
        {"u:nobody:rwx",        nullptr, FolderRefusal::None, ""},
        {"g:root:rwx",          nullptr, FolderRefusal::OpenToGroup, "root"},
        {nullptr, "data.dat",   FolderRefusal::OwnedByAnotherUser, "/data.dat"},
        {nullptr, "init.ini",   FolderRefusal::OwnedByAnotherUser, "/init.ini"},
        {nullptr, "Dic",        FolderRefusal::OwnedByAnotherUser, "/Dic"},
        {nullptr, "yubin.dat",  FolderRefusal::OwnedByAnotherUser, "/yubin.dat"},
        // clang-format on
    };
    if (::geteuid() != 0) GTEST_SKIP() << "another user's entries need root to set up";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acl ? c.acl : c.owned);
        test::TempDir home;
        fs::permissions(home.path(), fs::perms(0755));
        const fs::path folder = home.path() / "data" / "Tornelle";
        fs::create_directories(folder / "Dic");
        for (const char* file : {"data.dat", "init.ini", "yubin.dat"}) std::ofstream(folder / file);
        fs::permissions(folder, fs::perms(0700));
        test::handOver(home.path());
        if (c.owned) {
            ASSERT_EQ(::chown((folder / c.owned).c_str(), 0, 0), 0);
        }
        if (c.acl) {
            const std::string command =
                std::string("setfacl -m '") + c.acl + "' " + folder.string();
            if (std::system(command.c_str()) != 0)
                GTEST_SKIP() << command << " failed: the file system keeps no ACLs";
        }
        test::runInChild([&] {
            test::dropToUnprivilegedUser(home.path());
            ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
            const AppFolderChoice choice = chooseAppFolder(home.folderText() + u"/no-program");
            EXPECT_EQ(choice.refusal, c.refusal);
            const std::string detail =
                *c.detail == '/' ? folder.string() + c.detail : std::string(c.detail);
            EXPECT_EQ(toUtf8(choice.detail), detail);
        });
    }
}

// A group that holds the user alone, as a user-private group does, may
// write in the folder; root's group is one here when no one else has it.
TEST(AppFolder, GroupOfTheUserAloneMayWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "the check runs as root, whose group it uses";
    const struct group* rootGroup = ::getgrgid(0);
    bool alone = rootGroup && !rootGroup->gr_mem[0];
    ::setpwent();
    while (const passwd* user = ::getpwent())
        alone = alone && (user->pw_gid != 0 || user->pw_uid == 0);
    ::endpwent();
    if (!alone) GTEST_SKIP() << "root's group holds other users on this system";
    test::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0770), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), 0, 0), 0);
    const AppFolderChoice choice = chooseAppFolder(dir.folderText());
    EXPECT_EQ(choice.refusal, FolderRefusal::None);
    EXPECT_EQ(choice.folder, dir.folderText());
}

// A link planted by someone else, in place of the folder or of a file in
// it, is not followed; the user's own link to data.dat is.
TEST(AppFolder, LinkOfAnotherUserIsRefused) {
    struct Case {
        const char* name;
        const char* link;  // under <home>/data
        bool theirs;
        const char* detail;  // under <home>/data
    } cases[] = {
        {"the folder, theirs", "Tornelle", true, ""},
        {"data.dat, theirs", "Tornelle/data.dat", true, "Tornelle/data.dat"},
        {"init.ini, theirs", "Tornelle/init.ini", true, "Tornelle/init.ini"},
        {"data.dat, the user's", "Tornelle/data.dat", false, ""},
    };
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link needs root to set up";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir home;
        fs::permissions(home.path(), fs::perms(0755));
        fs::create_directories(home.path() / "data" / "Tornelle");
        fs::permissions(home.path() / "data" / "Tornelle", fs::perms(0700));
        fs::create_directories(home.path() / "theirs");
        fs::remove(home.path() / "data" / c.link);
        fs::create_symlink(home.path() / "theirs", home.path() / "data" / c.link);
        test::handOver(home.path());
        if (c.theirs) {
            ASSERT_EQ(::lchown((home.path() / "data" / c.link).c_str(), 0, 0), 0);
        }
        test::runInChild([&] {
            test::dropToUnprivilegedUser(home.path());
            ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
            const AppFolderChoice choice = chooseAppFolder(home.folderText() + u"/no-program");
            EXPECT_EQ(choice.refusal,
                      c.theirs ? FolderRefusal::LinkOfAnotherUser : FolderRefusal::None);
            EXPECT_EQ(toUtf8(choice.detail),
                      *c.detail ? (home.path() / "data" / c.detail).string() : "");
        });
    }
}

}  // namespace
}  // namespace tornelle
