// The file module where POSIX sets the fault up: modes and umask, symbolic
// and hard links, a file-size limit, another user's rights and files, a
// child killed part-way, the descriptors left open.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "file_io_fixture.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& p) {
    struct stat info {};
    if (::lstat(p.c_str(), &info) != 0) return 0xFFFF;
    return info.st_mode & 07777;
}

int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Runs `body` in a child process (as the unprivileged user "nobody" when we
// are root and `unprivileged` is set) and returns what it reports: the
// empty text when every check in it held.
std::string inChild(const std::function<std::string()>& body, bool unprivileged = false) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "pipe failed";
    pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string report;
        if (unprivileged && ::getuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            report = "cannot drop root";
        } else {
            try {
                report = body();
            } catch (const std::exception& e) {
                report = std::string("exception: ") + e.what();
            }
        }
        if (::write(pipeEnds[1], report.data(), report.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child did not exit cleanly)";
    return report;
}

TEST_F(FileIoTest, NewFilesAre0600AndNewFoldersAre0700) {
    dir.write("source", "x");
    ASSERT_EQ(replaceWholeFile(path("replaced"), "1").status, FileStatus::Ok);
    ASSERT_EQ(appendToFile(path("appended"), "2").status, FileStatus::Ok);
    ASSERT_EQ(copyFileWithTime(path("source"), path("copied")).status, FileStatus::Ok);
    ASSERT_EQ(makeFolder(path("BK")), FileStatus::Ok);
    EXPECT_EQ(modeOf(dir.file("replaced")), 0600u);
    EXPECT_EQ(modeOf(dir.file("appended")), 0600u);
    EXPECT_EQ(modeOf(dir.file("copied")), 0600u);
    EXPECT_EQ(modeOf(dir.file("BK")), 0700u);
    EXPECT_EQ(dir.read("replaced"), "1");
    EXPECT_EQ(dir.read("appended"), "2");
    EXPECT_EQ(dir.read("copied"), "x");
}

// init.ini keeps the mode its user gave it; a file of records is closed to
// others by every write, a replace or an append.
TEST_F(FileIoTest, ReplacedFileKeepsItsModeUnlessItHoldsRecords) {
    struct Case {
        const char* name;
        WriteFunction write;
        FileAccess access;
        unsigned mode;
    } cases[] = {
        {"replace, mode kept", replaceWholeFile, FileAccess::KeepMode, 0644},
        {"append, mode kept", appendToFile, FileAccess::KeepMode, 0644},
        {"replace, owner only", replaceWholeFile, FileAccess::OwnerOnly, 0600},
        {"append, owner only", appendToFile, FileAccess::OwnerOnly, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("data.dat", "old contents, longer than the new ones\r\n");
        fs::permissions(dir.file("data.dat"), static_cast<fs::perms>(0644));
        ASSERT_EQ(c.write(path("data.dat"), "new\r\n", c.access, noFileFaults()).status,
                  FileStatus::Ok);
        EXPECT_NE(dir.read("data.dat").find("new"), std::string::npos);
        EXPECT_EQ(modeOf(dir.file("data.dat")), c.mode);
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"data.dat"});
    }
}

// data.dat and init.ini may be links into a synced folder: they stay links.
TEST_F(FileIoTest, ReplaceAndAppendThroughSymlinkWriteTheLinkedFile) {
    struct Case {
        const char* name;
        WriteFunction write;
        std::string after;
    } cases[] = {{"replace", replaceWholeFile, "new"}, {"append", appendToFile, "old\r\nnew"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir own;
        fs::create_directory(own.file("real"));
        own.write("real/init.ini", "old");
        fs::create_symlink("real/init.ini", own.file("init.ini"));
        const WriteResult written =
            c.write(textPath(own.file("init.ini")), "new", FileAccess::KeepMode, noFileFaults());
        ASSERT_EQ(written.status, FileStatus::Ok);
        EXPECT_TRUE(fs::is_symlink(own.file("init.ini")));
        EXPECT_EQ(own.read("real/init.ini"), c.after);
        EXPECT_EQ(entriesOf(own.file("real")), std::vector<std::string>{"init.ini"});
        const ReadResult after = readWholeFile(textPath(own.file("init.ini")));
        EXPECT_EQ(after.status, FileStatus::Ok);
        EXPECT_EQ(written.written, after.identity) << "digest included";
    }
}

// The file size limit makes the write fail after a few bytes, as a full
// disk would.
TEST_F(FileIoTest, WriteFailingPartWayLeavesTheFormerFileWhole) {
    const std::string former = "first line\r\n";
    const std::string more(4096, 'x');
    struct Case {
        const char* name;
        WriteFunction write;
    } cases[] = {{"replace", replaceWholeFile}, {"append", appendToFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("data.dat", former);
        std::string report = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlim_t size = former.size() + 5;
            struct rlimit limit {
                size, size
            };
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
            FileStatus status =
                c.write(path("data.dat"), more, FileAccess::KeepMode, noFileFaults()).status;
            return status == FileStatus::WriteFailed ? std::string() : statusName(status);
        });
        EXPECT_EQ(report, "");
        EXPECT_EQ(dir.read("data.dat"), former);
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"data.dat"});
    }
}

// Rights do not bind root, so these checks run as an unprivileged user.
TEST_F(FileIoTest, FilesWithoutRightsAreNotReadOrReplaced) {
    std::string report = inChild(
        [] {
            TempDir own;
            auto at = [&](const std::string& rel) { return textPath(own.file(rel)); };
            std::string failures;
            auto check = [&](bool held, const char* what) {
                if (!held) failures += std::string(what) + "; ";
            };
            own.write("secret", "s");
            fs::permissions(own.file("secret"), fs::perms::none);
            const ReadResult secret = readWholeFile(at("secret"));
            check(secret.status == FileStatus::OpenFailed, "mode 000 read");
            check(secret.failure == FileFailure::NoPermission, "mode 000 reason");

            own.write("readonly", "keep");
            fs::permissions(own.file("readonly"), static_cast<fs::perms>(0400));
            check(replaceWholeFile(at("readonly"), "new").status == FileStatus::OpenFailed,
                  "read-only replace status");
            check(appendToFile(at("readonly"), "new").status == FileStatus::OpenFailed,
                  "read-only append status");
            check(own.read("readonly") == "keep", "read-only file changed");

            fs::create_directory(own.file("locked"));
            own.write("locked/data.dat", "keep");
            fs::permissions(own.file("locked"), static_cast<fs::perms>(0500));
            check(replaceWholeFile(at("locked/data.dat"), "new").status == FileStatus::OpenFailed,
                  "read-only folder replace status");
            check(own.read("locked/data.dat") == "keep", "file in read-only folder changed");
            check(entriesOf(own.file("locked")) == std::vector<std::string>{"data.dat"},
                  "temporary file left");

            // A folder that takes no new file: records are appended in place,
            // and the file is closed to others first.
            fs::create_directory(own.file("shut"));
            own.write("shut/data.dat", "one\r\n");
            fs::permissions(own.file("shut/data.dat"), static_cast<fs::perms>(0644));
            fs::permissions(own.file("shut"), static_cast<fs::perms>(0500));
            check(appendToFile(at("shut/data.dat"), "two\r\n", FileAccess::OwnerOnly).status ==
                      FileStatus::Ok,
                  "append in place status");
            check(own.read("shut/data.dat") == "one\r\ntwo\r\n", "append in place content");
            check(modeOf(own.file("shut/data.dat")) == 0600u, "append in place mode");
            return failures;
        },
        true);
    EXPECT_EQ(report, "");
}

// In a folder that takes no new file the append goes into the file in place:
// still on a line of its own, and a write that fails part-way is cut back.
TEST_F(FileIoTest, AppendInAFolderThatTakesNoNewFileWritesInPlace) {
    std::string report = inChild(
        [] {
            struct Case {
                const char* name;
                std::string before, more;
                rlim_t sizeLimit;  // 0: none
                FileStatus status;
                std::string after;
            };
            const Case cases[] = {
                {"unended", "old", "new", 0, FileStatus::Ok, "old\r\nnew"},
                {"endedWithCr", "old\r", "new", 0, FileStatus::Ok, "old\r\nnew"},
                {"ended", "old\r\n", "new", 0, FileStatus::Ok, "old\r\nnew"},
                {"empty", "", "new", 0, FileStatus::Ok, "new"},
                // The line end and a few bytes get through, then the disk is full.
                {"failedPartWay", "old", std::string(4096, 'x'), 8, FileStatus::WriteFailed, "old"},
            };
            TempDir own;
            for (const Case& c : cases) own.write(std::string("locked/") + c.name, c.before);
            fs::permissions(own.file("locked"), static_cast<fs::perms>(0500));
            std::string failures;
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t unlimited = limit.rlim_cur;
            std::signal(SIGXFSZ, SIG_IGN);
            for (const Case& c : cases) {
                const std::string name = std::string("locked/") + c.name;
                limit.rlim_cur = c.sizeLimit ? c.sizeLimit : unlimited;
                ::setrlimit(RLIMIT_FSIZE, &limit);
                const FileStatus status = appendToFile(textPath(own.file(name)), c.more).status;
                limit.rlim_cur = unlimited;
                ::setrlimit(RLIMIT_FSIZE, &limit);
                if (status != c.status) failures += name + " status " + statusName(status) + "; ";
                if (own.read(name) != c.after) failures += name + " holds " + own.read(name) + "; ";
            }
            fs::permissions(own.file("locked"), static_cast<fs::perms>(0700));
            return failures;
        },
        true);
    EXPECT_EQ(report, "");
}

// SIGXFSZ at its default kills the writer part-way, as any kill can: the
// file is as it was, and the new content, never given a name, is gone with
// the process: no file with the records is left for anyone to find.
TEST_F(FileIoTest, AKilledSaveLeavesTheFileAsItWasAndNoOtherFile) {
    const std::string former = "first line\r\n";
    const std::string more(64 * 1024, 'x');
    struct Case {
        const char* name;
        WriteFunction write;
    } cases[] = {{"replace", replaceWholeFile}, {"append", appendToFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("data.dat", former);
        fs::permissions(dir.file("data.dat"), static_cast<fs::perms>(0644));
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlim_t size = former.size() + 4096;
            const struct rlimit limit { size, size };
            // The signal ends the child inside the write; it never returns.
            if (::setrlimit(RLIMIT_FSIZE, &limit) == 0)
                (void)c.write(path("data.dat"), more, FileAccess::OwnerOnly, noFileFaults());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

        EXPECT_EQ(dir.read("data.dat"), former);
        EXPECT_EQ(modeOf(dir.file("data.dat")), 0644u);
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"data.dat"});
    }
}

bool anyName(TextView) {
    return true;
}
bool dataFileOnly(TextView name) {
    return name == u"data.dat";
}

// Only a leftover of the exact form, for a name the folder's writer
// replaces, that is a plain file of this user with no second name.
TEST_F(FileIoTest, RemoveTempFilesTakesOnlyExactLeftoversOfOurOwnFiles) {
    const std::string prefix = toUtf8(TempFilePrefix);
    enum Kind { File, Link, HardLink, Folder };
    struct Case {
        std::string name;
        Kind kind;
        bool removed;
    } cases[] = {
        {prefix + "data.dat-0123456789abcdef", File, true},
        {prefix + "data.dat-0123456789abcde", File, false},    // 15 digits
        {prefix + "data.dat-0123456789abcdef0", File, false},  // 17 digits
        {prefix + "data.dat-0123456789ABCDEF", File, false},   // not our digits
        {prefix + "data.dat0123456789abcdef", File, false},    // no dash
        {prefix + "my-notes.txt", File, false},                // a user's file
        {prefix + "init.ini-0123456789abcdef", File, false},   // not replaced here
        {prefix + "-0123456789abcdef", File, false},           // no name
        {prefix + "data.dat-fedcba9876543210", Link, false},
        {prefix + "data.dat-00000000000000ff", HardLink, false},
        {prefix + "data.dat-1111111111111111", Folder, false},
    };
    dir.write("elsewhere/target", "kept");
    for (const Case& c : cases) {
        switch (c.kind) {
            case File:
                dir.write(c.name, "old records");
                break;
            case Link:
                fs::create_symlink("elsewhere/target", dir.file(c.name));
                break;
            case HardLink:
                fs::create_hard_link(dir.file("elsewhere/target"), dir.file(c.name));
                break;
            case Folder:
                fs::create_directory(dir.file(c.name));
                break;
        }
    }
    EXPECT_EQ(removeTempFiles(dir.appDir(), dataFileOnly), 1);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(dir.file(c.name))), !c.removed) << c.name;

    // A folder that is a link is not followed; another user's file is kept.
    dir.write("other/" + prefix + "data.dat-0123456789abcdef", "someone's");
    fs::create_symlink("other", dir.file("BK"));
    EXPECT_EQ(removeTempFiles(dir.appDir() + u"BK", anyName), 0);
    if (::geteuid() == 0) {
        constexpr uid_t Nobody = 65534;
        ASSERT_EQ(::chown(dir.file("other/" + prefix + "data.dat-0123456789abcdef").c_str(), Nobody,
                          Nobody),
                  0);
        EXPECT_EQ(removeTempFiles(dir.appDir() + u"other", anyName), 0);
    }
    EXPECT_TRUE(dir.exists("other/" + prefix + "data.dat-0123456789abcdef"));
}

TEST_F(FileIoTest, NoDescriptorStaysOpen) {
    dir.write("data.dat", "x");
    fs::create_directory(dir.file("Dic"));
    int before = openDescriptors();
    // Successes and failures alike; only the descriptors left open count here.
    (void)readWholeFile(path("data.dat"));
    (void)readWholeFile(path("Dic"));
    (void)replaceWholeFile(path("data.dat"), "y");
    (void)replaceWholeFile(path("Dic"), "y");
    (void)appendToFile(path("data.dat"), "z");
    (void)appendToFile(path("Dic"), "z");
    (void)copyFileWithTime(path("data.dat"), path("copy"));
    (void)listFiles(path("Dic"));
    (void)folderStatus(path("Dic"));
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace tornelle::test
