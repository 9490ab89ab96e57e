// A data.dat that is there but cannot be read is not taken for a first run:
// the start says why, and no save of this run replaces or appends to it,
// however often one is tried. The registration stays in memory and on
// screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/startup.h"
#include "child_process.h"
#include "core/file_io.h"
#include "records/register.h"
#include "support/cp932_bytes.h"
#include "support/fakes.h"
#include "support/owner_only.h"
#include "support/temp_dir.h"
#include "support/u8.h"
#include "support/unsaved_copy.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

const std::string Records = "\"A\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n";

struct Unreadable {
    const char* name;
    std::function<void(const TempDir&)> place;  // puts it where data.dat belongs
    Text reason;
    bool unprivileged;  // rights bind root nowhere
    // Memory the child may take beyond what it holds at the start: enough
    // to read the file, too little to take its records apart. 0: no limit.
    std::size_t memoryBudget = 0;
};
void PrintTo(const Unreadable& kind, std::ostream* out) {
    *out << kind.name;
}

const Unreadable Kinds[] = {
    {"NoReadPermission",
     [](const TempDir& dir) {
         dir.write("data.dat", Records);
         fs::permissions(dir.file("data.dat"), fs::perms::none);
     },
     u"読み取りの権限がありません", true},
    {"Folder", [](const TempDir& dir) { dir.write("data.dat/inside", Records); },
     u"ファイルではなくフォルダーです", false},
    // Opening it to read would wait for a writer for good.
    {"Fifo", [](const TempDir& dir) { ASSERT_EQ(::mkfifo(dir.file("data.dat").c_str(), 0600), 0); },
     u"通常のファイルではありません(デバイスやFIFOなど)", false},
    // Sparse: no disk space, but a size over the bound.
    {"OverTheSizeBound",
     [](const TempDir& dir) {
         dir.write("data.dat", Records);
         fs::resize_file(dir.file("data.dat"), static_cast<std::uintmax_t>(MaxReadSize) + 1);
     },
     u"ファイルが大きすぎます(64MiBまで)", false},
    // One record with a memo of 16 M characters: reading takes the file's
    // 16 MB and its text's 32 MB; the record's memo needs as much again.
    {"TooLittleMemoryForItsRecords",
     [](const TempDir& dir) {
         dir.write("data.dat", "\"A\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"" +
                                   std::string(16 << 20, 'm') + "\"\r\n");
     },
     u"メモリが足りません", false, 64u << 20},
};

// What tells one state of the path from another, without reading it.
std::string snapshot(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "gone";
    std::string out = std::to_string(info.st_mode) + " " + std::to_string(info.st_ino) + " " +
                      std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) +
                      "." + std::to_string(info.st_mtim.tv_nsec);
    if (S_ISDIR(info.st_mode)) {
        for (const auto& entry : fs::directory_iterator(path))
            out += " " + entry.path().filename().string();
    }
    return out;
}

class UnreadableDataFile : public testing::TestWithParam<Unreadable> {
  protected:
    TempDir dir;
};

TEST_P(UnreadableDataFile, IsNamedWithItsReasonAndNeverWritten) {
    const Unreadable& kind = GetParam();
    kind.place(dir);
    const std::string before = snapshot(dir.file("data.dat"));
    if (kind.unprivileged) handOver(dir.path());

    runInChild([&] {
        if (kind.unprivileged) dropToUnprivilegedUser(dir.path());
        if (kind.memoryBudget != 0) limitMemory(kind.memoryBudget);
        const Text path = dir.shown(u"data.dat");
        const Text refused =
            u"起動時に読み込めなかったデータファイルを守るため、保存しませんでした。\r\n" + path +
            u"\r\nファイルは元のままです。\r\n" + keptIn(dir);
        FakeForm f;
        if (Form_Load(f.ctx, dir.folderText())) Form_Shown(f.ctx);
        EXPECT_EQ(f.dialogs.messages,
                  std::vector<Text>{u"データファイルを読み込めませんでした。\r\n" + path +
                                    u"\r\n(" + kind.reason +
                                    u")\r\n中身を守るため、今回はこのファイルに保存しません。"});
        EXPECT_EQ(f.state.DataCount, 0);

        f.dialogs.messages.clear();
        f.text1[Site].setText(u"新しいサイト");
        f.text1[Pass].setText(u"pw");
        Regist_Item(f.ctx);
        // One message, which is no report of success.
        EXPECT_EQ(f.dialogs.messages, std::vector<Text>{refused + u"\r\n(ID= / PASS=pw / NAME=)"});
        EXPECT_EQ(f.list1.items, (std::vector<Text>{u"新しいサイト", u""}));

        // The shut-down tries again and is refused again; the copy already
        // holds the table, so nothing more is written or told.
        f.dialogs.messages.clear();
        EXPECT_TRUE(Form_Unload(f.ctx));
        EXPECT_TRUE(f.dialogs.messages.empty());
        EXPECT_TRUE(f.dialogs.questions.empty());
    });

    EXPECT_EQ(snapshot(dir.file("data.dat")), before);
    if (IsSkipped()) return;  // the child never ran
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("data.dat.") || name.starts_with(toUtf8(TempFilePrefix)))
            beside.push_back(name);
    }
    EXPECT_EQ(beside, std::vector<std::string>{UnsavedName});
    EXPECT_EQ(
        dir.read(UnsavedName),
        cp932(u"\"新しいサイト\",\"\",\"pw\",\"\",\"\",\"\",\"\",\"\",\"登録日2026/12/22\"\r\n"));
    expectOwnerOnly(dir.file(UnsavedName));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableDataFile, testing::ValuesIn(Kinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornelle::test
