// Saves that fail: under a file-size limit, so that the write stops
// part-way, and in folders that may not be written. Each save tells the
// user, leaves the old file whole and keeps what it was saving in memory,
// so that a later save succeeds once the fault is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "app/startup.h"
#include "child_process.h"
#include "core/backup.h"
#include "core/settings.h"
#include "full_table.h"
#include "records/record_file.h"
#include "records/register.h"
#include "records/site_ops.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "support/u8.h"
#include "support/unsaved_copy.h"

namespace tornelle::test {
namespace {

constexpr int Records = 30;
constexpr rlim_t FileSizeLimit = 256;  // below every file that is saved here
const std::string OldBackup = "an older copy of this month\r\n";

enum class Fault { FileSizeLimit, ReadOnlyFolders };

void setFault(Fault fault, const TempDir& dir, bool on) {
    if (fault == Fault::FileSizeLimit) {
        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        limit.rlim_cur = on ? FileSizeLimit : limit.rlim_max;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        return;
    }
    for (const char* folder : {"", "BK", "Dic"})
        ASSERT_EQ(::chmod(dir.file(folder).c_str(), on ? 0500 : 0700), 0) << folder;
}

struct FailedSave {
    const char* name;
    const char* file;  // the file the save replaces
    bool appends;      // the save appends to the file before replacing it
    // The failing save, with the fault on.
    std::function<void(FakeForm&)> save;
    // The message for each fault.
    Text sizeLimitMessage, readOnlyMessage;
    // What the save keeps in memory after failing.
    std::function<void(FakeForm&)> kept;
    // The later save, with the fault gone, and what it wrote.
    std::function<void(FakeForm&, const TempDir&)> later;
};

void PrintTo(const FailedSave& save, std::ostream* out) {
    *out << save.name;
}
void PrintTo(Fault fault, std::ostream* out) {
    *out << (fault == Fault::FileSizeLimit ? "FileSizeLimit" : "ReadOnlyFolders");
}

const Text SaveFailed =
    u"データファイルの保存に失敗しました。\r\nファイルは前回保存した内容のままです。\r\n" +
    Text(NoCopy);
// The closing's question, which lets the user stay.
const Text SettingsFailed =
    u"次の変更はどのファイルにも保存できませんでした。このまま終了すると失われます。\r\n\r\n"
    u"設定ファイル(init.ini)を保存できませんでした。\r\n"
    u"メモ欄の内容と今回の設定は次回の起動に引き継がれません。\r\n\r\n終了しますか？";
const Text NewSiteDetail = u"\r\n(ID= / PASS= / NAME=)";

// A second start over the files as they are.
std::vector<Text> sitesAtNextStart(const TempDir& dir) {
    FakeForm next;
    next.state.AppDir = dir.appDir();
    Data_Load(next.state, next.list1, next.dialogs);
    return next.list1.items;
}

std::vector<Text> oldSites() {
    std::vector<Text> sites = fullTableSites(0);
    sites.resize(Records);
    return sites;
}

const FailedSave Saves[] = {
    {.name = "Registration",
     .file = "data.dat",
     .appends = true,
     .save =
         [](FakeForm& f) {
             f.text1[Site].setText(u"新しいサイト");
             f.text1[Memo].setText(u"一行目\r\n二行目");
             Regist_Item(f.ctx);
         },
     // A folder that may not be written still lets the append through in
     // place, and the message says so.
     // The copy of the table cannot be made either.
     .sizeLimitMessage = SaveFailed + NewSiteDetail,
     .readOnlyMessage =
         u"データファイルが開けませんでした。\r\n"
         u"ファイルは前回保存した内容の末尾に、新しいデータの1行を加えたものです。\r\n" +
         Text(NoCopy) + NewSiteDetail,
     .kept =
         [](FakeForm& f) {
             EXPECT_EQ(f.state.DataCount, Records + 1);
             EXPECT_EQ(f.list1.items.front(), u"新しいサイト");
             EXPECT_EQ(f.state.SiteData[0].field[Memo], Text(u"一行目\\n二行目"));
         },
     .later =
         [](FakeForm& f, const TempDir& dir) {
             Form_Unload(f.ctx);
             std::vector<Text> expected = oldSites();
             expected.insert(expected.begin(), u"新しいサイト");
             EXPECT_EQ(sitesAtNextStart(dir), expected);
         }},
    {.name = "Removal",
     .file = "data.dat",
     .appends = false,
     .save =
         [](FakeForm& f) {
             f.list1.select(3);
             f.dialogs.answers = {true};
             Remove_Item(f.ctx);
         },
     .sizeLimitMessage = SaveFailed,
     .readOnlyMessage = u"予期せぬエラー",
     .kept =
         [](FakeForm& f) {
             EXPECT_EQ(f.state.SiteData[3].field[Site], Text());
             EXPECT_EQ(f.list1.items[3], oldSites()[3]) << "not shown as removed";
         },
     .later =
         [](FakeForm& f, const TempDir& dir) {
             Form_Unload(f.ctx);
             std::vector<Text> expected = oldSites();
             expected.erase(expected.begin() + 3);
             EXPECT_EQ(sitesAtNextStart(dir), expected);
         }},
    {.name = "SettingsAtClosing",
     .file = "init.ini",
     .appends = false,
     .save =
         [](FakeForm& f) {
             f.text2.setText(u"閉じる前に書いたメモ\r\n二行目");
             Form_Unload(f.ctx);
         },
     .sizeLimitMessage = SettingsFailed,
     .readOnlyMessage = SettingsFailed,
     .kept = [](FakeForm& f) { EXPECT_EQ(f.state.MemoText, u"閉じる前に書いたメモ\\n二行目"); },
     .later =
         [](FakeForm& f, const TempDir& dir) {
             Form_Unload(f.ctx);
             FakeForm next;
             next.state.AppDir = dir.appDir();
             Ini_Load(next.state, next.clock);
             EXPECT_EQ(next.state.MemoText, u"閉じる前に書いたメモ\\n二行目");
         }},
    {.name = "BackupCopy",
     .file = "BK/data202612.bak",
     .appends = false,
     .save =
         [](FakeForm& f) {
             f.state.BackupMonth = u"202611";  // last started a month ago
             Backup_Check(f.state, f.dialogs, f.clock);
         },
     .sizeLimitMessage = u"バックアップを作成できませんでした。\r\n",
     .readOnlyMessage = u"バックアップを作成できませんでした。\r\n",
     .kept = [](FakeForm& f) { EXPECT_EQ(f.state.DataCount, Records); },
     .later =
         [](FakeForm& f, const TempDir& dir) {
             f.state.BackupMonth = u"202611";
             Backup_Check(f.state, f.dialogs, f.clock);
             EXPECT_EQ(dir.read("BK/data202612.bak"), dir.read("data.dat"));
             EXPECT_TRUE(Ok_Item(f.ctx));
         }},
};

class FailedSaveTest : public testing::TestWithParam<std::tuple<FailedSave, Fault>> {
  protected:
    TempDir dir;

    // The files of an earlier run: 30 records, its settings, a dictionary
    // and this month's backup.
    void earlierRun() {
        FakeForm earlier;
        earlier.state.AppDir = dir.appDir();
        if (Form_Load(earlier.ctx, dir.folderText())) Form_Shown(earlier.ctx);
        fillFullTable(earlier.state, 0, Records);
        ASSERT_TRUE(Ok_Item(earlier.ctx));
        Form_Unload(earlier.ctx);
        std::filesystem::create_directories(dir.file("BK"));
        dir.write("BK/data202612.bak", OldBackup);
    }
};

TEST_P(FailedSaveTest, TellsKeepsTheOldFileAndALaterSaveSucceeds) {
    const auto& [save, fault] = GetParam();
    earlierRun();
    const std::string before = dir.read(save.file);
    const std::string dataBefore = dir.read("data.dat");
    if (fault == Fault::ReadOnlyFolders) handOver(dir.path());

    runInChild([&] {
        if (fault == Fault::ReadOnlyFolders) dropToUnprivilegedUser(dir.path());
        ::signal(SIGXFSZ, SIG_IGN);
        FakeForm f;
        if (Form_Load(f.ctx, dir.folderText())) Form_Shown(f.ctx);
        f.dialogs.messages.clear();
        Text expected =
            fault == Fault::FileSizeLimit ? save.sizeLimitMessage : save.readOnlyMessage;

        setFault(fault, dir, true);
        save.save(f);
        setFault(fault, dir, false);

        // What the user is told, or asked at the closing.
        std::vector<Text> boxes = f.dialogs.messages;
        boxes.insert(boxes.end(), f.dialogs.questions.begin(), f.dialogs.questions.end());
        ASSERT_FALSE(boxes.empty());
        if (save.appends) {
            EXPECT_EQ(boxes, std::vector<Text>{expected});
        } else {
            EXPECT_TRUE(startsWith(boxes.front(), expected)) << u8(boxes.front());
        }
        const std::string now = dir.read(save.file);
        if (save.appends && fault == Fault::ReadOnlyFolders) {
            // The registration's append goes first, and a folder that may
            // not be written lets it through: the old file, then its line.
            EXPECT_TRUE(now.size() > before.size() && now.starts_with(before));
        } else {
            EXPECT_EQ(now, before) << "the old file is whole";
        }
        EXPECT_TRUE(dir.read("data.dat").starts_with(dataBefore));
        save.kept(f);
        save.later(f, dir);
    });
}

// Someone else's version is kept once: the save after a failed one finds
// it kept already and makes no second copy.
TEST_F(FailedSaveTest, AnOutsideVersionIsKeptOnceThoughTheSaveFailed) {
    earlierRun();
    runInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        FakeForm f;
        if (Form_Load(f.ctx, dir.folderText())) Form_Shown(f.ctx);
        // No record file (a torn write), so kept rather than merged.
        const std::string outside("\"X\",\"\0\0\0\r\n", 10);
        dir.write("data.dat.new", outside);
        std::filesystem::rename(dir.file("data.dat.new"), dir.file("data.dat"));

        setFault(Fault::FileSizeLimit, dir, true);  // the copy fits, the table does not
        EXPECT_FALSE(Ok_Item(f.ctx));
        setFault(Fault::FileSizeLimit, dir, false);
        EXPECT_TRUE(Ok_Item(f.ctx));

        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("data.dat.conflict")) copies.push_back(name);
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(dir.read(copies[0]), outside);
        EXPECT_EQ(sitesAtNextStart(dir), oldSites());
    });
}

// Another machine's version merged into a save that then failed is taken
// in once: the save that follows writes the merged table, and the record
// both changed stands twice, not three times.
TEST_F(FailedSaveTest, AMergeWhoseSaveFailedIsTakenInOnce) {
    earlierRun();
    runInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        FakeForm f;
        if (Form_Load(f.ctx, dir.folderText())) Form_Shown(f.ctx);
        FakeForm other;
        other.state.AppDir = dir.appDir();
        Data_Load(other.state, other.list1, other.dialogs);
        other.state.SiteData[0].field[ID] = u"向こう";
        ASSERT_TRUE(Ok_Item(other.ctx));

        const Text site = *f.state.SiteData[0].field[Site];
        f.text1[Site].setText(site);
        f.text1[ID].setText(u"こちら");
        f.dialogs.answers = {true};
        setFault(Fault::FileSizeLimit, dir, true);
        Regist_Item(f.ctx);
        setFault(Fault::FileSizeLimit, dir, false);
        EXPECT_TRUE(f.state.OrderChanged);
        EXPECT_TRUE(Ok_Item(f.ctx));

        std::vector<Text> expected = oldSites();
        expected.insert(expected.begin() + 1, site + u" (他の端末 2026/12/22 09:30)");
        EXPECT_EQ(sitesAtNextStart(dir), expected);
        EXPECT_EQ(f.list1.items.size(), expected.size() + 1) << "and the trailing slot";
    });
}

std::string caseName(const testing::TestParamInfo<FailedSaveTest::ParamType>& info) {
    const auto& [save, fault] = info.param;
    return std::string(save.name) + "_" + testing::PrintToString(fault);
}

INSTANTIATE_TEST_SUITE_P(Saves, FailedSaveTest,
                         testing::Combine(testing::ValuesIn(Saves),
                                          testing::Values(Fault::FileSizeLimit,
                                                          Fault::ReadOnlyFolders)),
                         caseName);

}  // namespace
}  // namespace tornelle::test
