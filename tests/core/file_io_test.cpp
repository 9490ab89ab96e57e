// The file module on every system; tests/core/file_io_posix_test.cpp has
// the checks whose faults only POSIX can set up (modes, links, file-size
// limits, other users, killed children, open descriptors), and
// tests/core/file_io_win32_test.cpp what Windows adds.
#include "core/file_io.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_io_fixture.h"
#include "support/failing_files.h"
#include "support/file_times.h"
#include "support/owner_only.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

// Each path goes through readWholeFile and is checked for status, bytes and reason together.
// Missing carries the reason None, so a caller tells it from a failure by status alone. A path
// that runs through a plain file, such as file.txt/inner, counts as Missing too, not as a failed
// open.
TEST_F(FileIoTest, ReadTellsMissingFromOtherFailuresAndWhy) {
    dir.write("file.txt", "abc\r\n");
    fs::create_directory(dir.file("folder"));
#ifndef _WIN32  // FIFOs and symbolic links are POSIX's
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Three links, three outcomes: a target that isn't there reads as Missing, a target that is a
    // file is read through the link, and a link to itself can never be resolved, so it fails with
    // the reason Link.
    fs::create_symlink("nowhere", dir.file("dangling"));
    fs::create_symlink("file.txt", dir.file("link"));
    fs::create_symlink("loop", dir.file("loop"));
#endif
    dir.write("huge", "x");
    // One byte above the bound, while "largest" below sits exactly on it; the pair pins the bound
    // as inclusive.
    fs::resize_file(dir.file("huge"), static_cast<std::uintmax_t>(MaxReadSize) + 1);  // sparse
    dir.write("largest", "x");
    fs::resize_file(dir.file("largest"), static_cast<std::uintmax_t>(MaxReadSize));
    struct Case {
        const char* name;
        FileStatus status;
        std::string bytes;
        FileFailure failure;
    } cases[] = {
        {"file.txt", FileStatus::Ok, "abc\r\n", FileFailure::None},
        {"missing", FileStatus::Missing, "", FileFailure::None},
        {"file.txt/inner", FileStatus::Missing, "", FileFailure::None},
        {"folder", FileStatus::OpenFailed, "", FileFailure::Folder},
        {"huge", FileStatus::OpenFailed, "", FileFailure::TooLarge},
#ifndef _WIN32
        {"link", FileStatus::Ok, "abc\r\n", FileFailure::None},
        {"dangling", FileStatus::Missing, "", FileFailure::None},
        {"loop", FileStatus::OpenFailed, "", FileFailure::Link},
        {"fifo", FileStatus::OpenFailed, "", FileFailure::NotAFile},  // must not wait for a writer
        {"/dev/null", FileStatus::OpenFailed, "", FileFailure::NotAFile},
#else
        {"NUL", FileStatus::OpenFailed, "", FileFailure::NotAFile},  // the null device
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Device names go to the module as they stand, since path() is for names relative to the
        // test's folder.
        const bool device = c.name[0] == '/' || std::string(c.name) == "NUL";
        ReadResult result = readWholeFile(device ? fromUtf8(c.name) : path(c.name));
        EXPECT_EQ(statusName(result.status), statusName(c.status));
        EXPECT_EQ(result.bytes, c.bytes);
        // Compared as integers, so a mismatch prints two plain numbers.
        EXPECT_EQ(static_cast<int>(result.failure), static_cast<int>(c.failure));
    }
    // Kept out of the table because only its size is checked; a row would need the whole expected
    // content as a string.
    ReadResult largest = readWholeFile(path("largest"));
    EXPECT_EQ(largest.status, FileStatus::Ok);
    EXPECT_EQ(largest.bytes.size(), static_cast<std::size_t>(MaxReadSize));
}

// A file the program would refuse to read back is never written.
TEST_F(FileIoTest, ReplaceAndAppendStopAtTheReadBound) {
    const std::string full(static_cast<std::size_t>(MaxReadSize), 'x');
    // This local hides the fixture's path() for the rest of the test, so a second file here needs
    // textPath(dir.file(...)).
    const Text path = textPath(dir.file("data.dat"));
    // The append rows count the line end that appendToFile may add. AppendToTheBound starts with
    // MaxReadSize - 3 bytes plus "\n", which is MaxReadSize - 2; the file already ends its line,
    // so "xx" brings it to exactly MaxReadSize. Without that "\n" an added CR LF would push it
    // over. AppendBeyond starts full, so a single byte is already too much.
    struct Case {
        const char* name;
        std::string before;
        WriteFunction write;
        std::string bytes;
        FileStatus status;
    } cases[] = {
        {"ReplaceToTheBound", "old", replaceWholeFile, full, FileStatus::Ok},
        {"ReplaceBeyond", "old", replaceWholeFile, full + "x", FileStatus::TooLarge},
        {"AppendToTheBound", full.substr(3) + "\n", appendToFile, "xx", FileStatus::Ok},
        {"AppendBeyond", full, appendToFile, "x", FileStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("data.dat", c.before);
        const WriteResult written = c.write(path, c.bytes, FileAccess::KeepMode, noFileFaults());
        EXPECT_EQ(written.status, c.status);
        // Both Ok rows end at exactly the bound, whatever they started from; a refused write
        // leaves the former size.
        EXPECT_EQ(fs::file_size(dir.file("data.dat")),
                  c.status == FileStatus::Ok ? full.size() : c.before.size());
        // A refused write gives no identity, so a caller can't take the file for a newly written
        // one.
        EXPECT_EQ(written.written.has_value(), c.status == FileStatus::Ok);
    }
}

TEST_F(FileIoTest, ReplaceRefusesWhatItCannotOpen) {
    fs::create_directory(dir.file("folder"));
    struct Case {
        const char* name;
        FileStatus status;
    } cases[] = {
        {"folder", FileStatus::OpenFailed},
        {"nofolder/file", FileStatus::OpenFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statusName(replaceWholeFile(path(c.name), "x").status), statusName(c.status));
    }
    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
    // The failed replaces leave no temporary file behind, and the absent parent folder isn't
    // created on the way.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"folder"});
}

// A step that fails on its own, as on a failing or full disk: a fault
// before the new file takes the name leaves the former file; once the name
// holds the new file, the write gives its identity whatever fails after.
TEST_F(FileIoTest, AFaultBeforeTheRenameLeavesTheFormerFileAndOneAfterItGivesTheNewOne) {
    using Write = std::function<WriteResult(FileFaults&)>;
    // The three operations take different arguments, so each is wrapped to take only the faults.
    // All of them end in data.dat, which lets one table and one set of checks serve them.
    const Write replace = [&](FileFaults& faults) {
        return replaceWholeFile(path("data.dat"), "new\r\n", FileAccess::KeepMode, faults);
    };
    const Write append = [&](FileFaults& faults) {
        return appendToFile(path("data.dat"), "new\r\n", FileAccess::KeepMode, faults);
    };
    const Write copy = [&](FileFaults& faults) {
        return copyFileWithTime(path("source"), path("data.dat"), faults);
    };
    struct Case {
        const char* name;
        Write write;
        FileStep step;
        std::string after;  // data.dat
    };
    // clang-format off
    const Case cases[] = {
        {"replace, write",        replace, FileStep::Write,       "old\r\n"},
        {"replace, folder flush", replace, FileStep::FlushFolder, "new\r\n"},
        {"append, write",         append,  FileStep::Write,       "old\r\n"},
        {"append, folder flush",  append,  FileStep::FlushFolder, "old\r\nnew\r\n"},
        {"copy, write",           copy,    FileStep::Write,       "old\r\n"},
        {"copy, folder flush",    copy,    FileStep::FlushFolder, "new\r\n"},
#ifndef _WIN32  // POSIX closes the new file after the rename, Windows before its move
        {"replace, close",        replace, FileStep::CloseFile,   "new\r\n"},
        {"copy, close",           copy,    FileStep::CloseFile,   "new\r\n"},
#endif
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because a case that fails after the rename has already put
        // new content in data.dat.
        dir.write("data.dat", "old\r\n");
        dir.write("source", "new\r\n");
        // A fresh object for each case, so a step set to fail in one doesn't carry over to the
        // next.
        test::FailingFiles faults;
        faults.fail(c.step);
        const WriteResult result = c.write(faults);
        // The status is the same on either side of the rename, so it can't say which file the name
        // now holds; inPlace() does.
        EXPECT_EQ(statusName(result.status), "WriteFailed");
        EXPECT_EQ(dir.read("data.dat"), c.after);
        // Derived from the expected content: a failed write step leaves "old\r\n", so inPlace()
        // must be false, while a failed folder flush leaves new content, so it must be true.
        EXPECT_EQ(result.inPlace(), c.after != "old\r\n");
        if (result.inPlace()) {
            // The identity given despite the failure must equal that of a fresh read, or the
            // caller would later see its own write as someone else's change.
            EXPECT_EQ(result.written, readWholeFile(path("data.dat")).identity)
                << "digest included";
        }
        EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"data.dat", "source"}));
    }
}

TEST_F(FileIoTest, CopyGivesTheTargetTheSourceModificationTime) {
    dir.write("data.dat", "records\r\n");
    // 100 ns steps, as Windows keeps file times.
    setModificationTime(dir.file("data.dat"), 1234567890, 987654300);
    dir.write("BK/data202612.bak", "an older copy that is replaced");

    ASSERT_EQ(copyFileWithTime(path("data.dat"), path("BK/data202612.bak")).status, FileStatus::Ok);
    EXPECT_EQ(dir.read("BK/data202612.bak"), "records\r\n");
    // Seconds and nanoseconds joined: 1234567890 * 1000000000 + 987654300. A copy that kept only
    // whole seconds would fail here.
    EXPECT_EQ(modifiedAtNanoseconds(dir.file("BK/data202612.bak")), 1234567890987654300);
    // modificationTime gives whole seconds, so the fraction .9876543 is dropped, not rounded up.
    EXPECT_EQ(modificationTime(path("BK/data202612.bak")), std::optional<std::int64_t>(1234567890));
    EXPECT_EQ(entriesOf(dir.file("BK")), std::vector<std::string>{"data202612.bak"});
}

// The missing source must be noticed before the target is touched, or the last good backup would
// be lost.
TEST_F(FileIoTest, CopyOfMissingSourceLeavesTargetAlone) {
    dir.write("old.bak", "kept");
    EXPECT_EQ(copyFileWithTime(path("data.dat"), path("old.bak")).status, FileStatus::Missing);
    EXPECT_EQ(dir.read("old.bak"), "kept");
    EXPECT_EQ(modificationTime(path("data.dat")), std::nullopt);
}

TEST_F(FileIoTest, AppendStartsOnALineOfItsOwn) {
    // Only what is lacking is added before the new text: nothing to an empty file or after LF, CR
    // LF after "one", and just LF after "one\r", which completes the pair. A lone LF isn't
    // rewritten to CR LF.
    struct Case {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"empty", "", "new\r\n"},
        {"ended", "one\r\n", "one\r\nnew\r\n"},
        {"no line end", "one", "one\r\nnew\r\n"},
        {"a lone CR at the end", "one\r", "one\r\nnew\r\n"},
        {"a lone LF at the end", "one\n", "one\nnew\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("data.dat", c.before);
        ASSERT_EQ(appendToFile(path("data.dat"), "new\r\n").status, FileStatus::Ok);
        EXPECT_EQ(dir.read("data.dat"), c.after);
    }
    // A file that doesn't exist yet is created, and gets no leading line end.
    ASSERT_EQ(appendToFile(path("fresh.dat"), "new\r\n").status, FileStatus::Ok);
    EXPECT_EQ(dir.read("fresh.dat"), "new\r\n");
}

TEST_F(FileIoTest, WriteNewFileNeverReplacesOrFollows) {
    dir.write("kept", "taken");
#ifdef _WIN32
    dir.write("kept-2", "taken too");
#else
    // A dangling link still takes the name. A check that followed it would find nothing there, and
    // the write would then create "outside".
    fs::create_symlink("outside", dir.file("kept-2"));
#endif
    // The name asked for is taken, and so is the one with -2, so the text goes to -3 and that path
    // is returned.
    EXPECT_EQ(writeNewFile(path("kept"), "new"), std::optional<Text>(path("kept-3")));
    EXPECT_EQ(dir.read("kept"), "taken");
    EXPECT_FALSE(dir.exists("outside"));
    EXPECT_EQ(dir.read("kept-3"), "new");
    test::expectOwnerOnly(dir.file("kept-3"));
    // A missing folder ends the search with no path, as no other number would help.
    EXPECT_EQ(writeNewFile(path("no-folder/kept"), "new"), std::nullopt);
}

TEST_F(FileIoTest, DeleteReportsWhetherAFileWasDeleted) {
    dir.write("data202611.bak", "x");
    EXPECT_TRUE(deleteFile(path("data202611.bak")));
    EXPECT_FALSE(dir.exists("data202611.bak"));
    // The file is already gone, so the second call has deleted nothing and says so.
    EXPECT_FALSE(deleteFile(path("data202611.bak")));
}

// folderStatus and listFiles accept a link to a folder, while makeFolder wants a real one and
// answers WrongKind for DicLink. An existing folder is Ok for makeFolder, so it can be called
// again.
TEST_F(FileIoTest, FolderStatusesAndMakeFolder) {
    dir.write("file", "x");
    fs::create_directory(dir.file("Dic"));
#ifndef _WIN32  // symbolic links
    fs::create_symlink("Dic", dir.file("DicLink"));
#endif
    struct Case {
        const char* name;
        FileStatus status;      // folderStatus and listFiles
        FileStatus makeStatus;  // makeFolder
    } cases[] = {
        {"Dic", FileStatus::Ok, FileStatus::Ok},
#ifndef _WIN32
        {"DicLink", FileStatus::Ok, FileStatus::WrongKind},
#endif
        {"file", FileStatus::OpenFailed, FileStatus::WrongKind},
        {"missing/BK", FileStatus::Missing, FileStatus::Missing},
        {"file/BK", FileStatus::Missing, FileStatus::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statusName(folderStatus(path(c.name))), statusName(c.status));
        // Starts at a value no row expects, so a listFiles that leaves it unset fails the check.
        FileStatus listed = FileStatus::WriteFailed;
        EXPECT_TRUE(listFiles(path(c.name), &listed).empty());
        EXPECT_EQ(statusName(listed), statusName(c.status));
        EXPECT_EQ(statusName(makeFolder(path(c.name))), statusName(c.makeStatus));
    }
    // Must come after the loop: it also shows that makeFolder on missing/BK did not create the
    // parent. Only the direct call below makes it.
    EXPECT_EQ(folderStatus(path("missing")), FileStatus::Missing);
    EXPECT_EQ(makeFolder(path("missing")), FileStatus::Ok);
    EXPECT_EQ(folderStatus(path("missing")), FileStatus::Ok);
}

TEST_F(FileIoTest, ListFilesGivesVisibleFilesInNameOrder) {
    for (const char* name : {"b.dic", "a.dic", "C.dic", ".hidden", "日本.dic"})
        dir.write(std::string("Dic/") + name, "w\r\n");
    fs::create_directory(dir.file("Dic/sub"));
#ifdef _WIN32
    std::vector<Text> expected = {u"a.dic", u"b.dic", u"C.dic", u"日本.dic"};
#else
    // Names that differ only in case, and links: POSIX's.
    dir.write("Dic/A.dic", "w\r\n");
    fs::create_symlink("b.dic", dir.file("Dic/link.dic"));
    fs::create_symlink("sub", dir.file("Dic/folderlink"));
    fs::create_symlink("nowhere", dir.file("Dic/dangling"));
    // Letter case is ignored first, so C.dic follows b.dic, though by code unit it would lead; on
    // a tie the capital goes first, A.dic before a.dic. The link to a file is listed, while
    // .hidden, the folder, the link to it and the dangling link are left out.
    std::vector<Text> expected = {u"A.dic", u"a.dic", u"b.dic", u"C.dic", u"link.dic", u"日本.dic"};
#endif
    FileStatus status = FileStatus::WriteFailed;
    std::vector<Text> names = listFiles(path("Dic"), &status);
    EXPECT_EQ(status, FileStatus::Ok);
    EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace tornelle::test
