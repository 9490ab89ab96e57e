// What Windows adds to the file module: other programs' sharing modes,
// names that ignore letter case, and Japanese folder names all the way to
// the program's own folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/file_messages.h"
#include "core/instance_lock.h"
#include "core/program_folder.h"
#include "support/temp_dir.h"

namespace tornelle {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

class Win32FileIo : public ::testing::Test {
  protected:
    Text path(const std::string& rel) const { return Text(dir.file(rel).generic_u16string()); }
    TempDir dir;
};

// Another program holds data.dat open for reading and writing but does not
// share deletion (as many editors do): the replace must fail, leave the old
// file whole and leave no temporary file.
TEST_F(Win32FileIo, ReplaceOfAFileHeldWithoutDeleteSharingFailsAndKeepsIt) {
    dir.write("data.dat", "old\r\n");
    HANDLE held = ::CreateFileW(dir.file("data.dat").c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const FileStatus status = replaceWholeFile(path("data.dat"), "new\r\n").status;
    ::CloseHandle(held);
    EXPECT_NE(status, FileStatus::Ok);
    EXPECT_EQ(dir.read("data.dat"), "old\r\n");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<fs::path>{"data.dat"});
    // Once the other program lets go, the next save goes through.
    EXPECT_EQ(replaceWholeFile(path("data.dat"), "new\r\n").status, FileStatus::Ok);
    EXPECT_EQ(dir.read("data.dat"), "new\r\n");
}

// A file another program holds open and shares with no one: a read says it
// did not open, the lock that we may not open it.
TEST_F(Win32FileIo, AFileHeldWithoutSharingIsNamedByEachUse) {
    dir.write("data.dat", "old\r\n");
    dir.write(".tornelle.lock", "");
    HANDLE heldData = ::CreateFileW(dir.file("data.dat").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE heldLock = ::CreateFileW(dir.file(".tornelle.lock").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(heldData, INVALID_HANDLE_VALUE);
    ASSERT_NE(heldLock, INVALID_HANDLE_VALUE);
    const ReadResult read = readWholeFile(path("data.dat"));
    InstanceLock lock;
    const LockStatus locked = lock.acquire(dir.appDir() + Text(LockFileName));
    ::CloseHandle(heldData);
    ::CloseHandle(heldLock);
    EXPECT_EQ(read.status, FileStatus::OpenFailed);
    EXPECT_EQ(read.failure, FileFailure::HeldOpen);
    EXPECT_EQ(readFailureReason(read.failure), TextView(u"ファイルを開けませんでした"));
    EXPECT_EQ(locked, LockStatus::Broken);
    EXPECT_EQ(lock.failure(), FileFailure::HeldOpen);
    EXPECT_EQ(lockFailureReason(lock.failure()), TextView(u"開く権限がありません"));
}

TEST_F(Win32FileIo, NamesThatDifferOnlyInCaseAreOneFile) {
    dir.write("data.dat", "old\r\n");
    ASSERT_EQ(replaceWholeFile(path("DATA.DAT"), "new\r\n").status, FileStatus::Ok);
    EXPECT_EQ(entriesOf(dir.path()).size(), 1u);
    EXPECT_EQ(readWholeFile(path("Data.Dat")).bytes, "new\r\n");
    ASSERT_EQ(appendToFile(path("DATA.dat"), "more\r\n").status, FileStatus::Ok);
    EXPECT_EQ(readWholeFile(path("data.dat")).bytes, "new\r\nmore\r\n");
    EXPECT_EQ(makeFolder(path("bk")), FileStatus::Ok);
    EXPECT_EQ(makeFolder(path("BK")), FileStatus::Ok);
    EXPECT_EQ(folderStatus(path("Bk")), FileStatus::Ok);
}

TEST_F(Win32FileIo, JapaneseNamesReachTheSystemIntact) {
    ASSERT_EQ(makeFolder(path("日本語フォルダ")), FileStatus::Ok);
    ASSERT_EQ(replaceWholeFile(path("日本語フォルダ/辞書.dic"), "w\r\n").status, FileStatus::Ok);
    EXPECT_TRUE(fs::is_regular_file(dir.path() / u"日本語フォルダ" / u"辞書.dic"));
    EXPECT_EQ(readWholeFile(path("日本語フォルダ/辞書.dic")).bytes, "w\r\n");
    EXPECT_EQ(listFiles(path("日本語フォルダ")), std::vector<Text>{u"辞書.dic"});
}

// A copy of a small program in a folder with a Japanese name writes the
// folder it finds itself in.
TEST_F(Win32FileIo, ProgramFolderWithAJapaneseName) {
    const fs::path probe = fs::path(programFolder()) / "program_folder_probe.exe";
    ASSERT_TRUE(fs::is_regular_file(probe)) << probe;
    const fs::path folder = dir.path() / u"プログラム 置き場";
    fs::create_directory(folder);
    const fs::path copy = folder / "program_folder_probe.exe";
    fs::copy_file(probe, copy);

    std::wstring commandLine = L"\"" + copy.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, nullptr, &startup, &process));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);

    const ReadResult written = readWholeFile(Text((folder / "program_folder.txt").u16string()));
    ASSERT_EQ(written.status, FileStatus::Ok);
    EXPECT_EQ(fromUtf8(written.bytes), Text(folder.generic_u16string()));
}

}  // namespace
}  // namespace tornelle
