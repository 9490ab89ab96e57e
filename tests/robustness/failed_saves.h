// Saves that fail, and what each owes the user then: it tells, leaves the
// old file whole and keeps what it was saving in memory, so that a later
// save succeeds once the fault is gone. The faults themselves (a write that
// fails part-way, a folder that may not be written) are the tests'.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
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

inline constexpr int Records = 30;
inline const std::string OldBackup = "an older copy of this month\r\n";

struct FailedSave {
    const char* name;
    const char* file;  // the file the save replaces
    bool appends;      // the save appends to the file before replacing it
    // The failing save, made while the fault is on.
    std::function<void(FakeForm&)> save;
    // The message when the write fails part-way, and when the folders may
    // not be written.
    Text writeFailedMessage, readOnlyMessage;
    // What the save keeps in memory after failing.
    std::function<void(FakeForm&)> kept;
    // The later save, with the fault gone, and what it wrote.
    std::function<void(FakeForm&, const TempDir&)> later;
};

inline void PrintTo(const FailedSave& save, std::ostream* out) {
    *out << save.name;
}

inline const Text SaveFailed =
    u"データファイルの保存に失敗しました。\r\nファイルは前回保存した内容のままです。\r\n" +
    Text(NoCopy);
// The closing's question, which lets the user stay.
inline const Text SettingsFailed =
    u"次の変更はどのファイルにも保存できませんでした。このまま終了すると失われます。\r\n\r\n"
    u"設定ファイル(init.ini)を保存できませんでした。\r\n"
    u"メモ欄の内容と今回の設定は次回の起動に引き継がれません。\r\n\r\n終了しますか？";
inline const Text NewSiteDetail = u"\r\n(ID= / PASS= / NAME=)";

// A second start over the files as they are.
inline std::vector<Text> sitesAtNextStart(const TempDir& dir) {
    FakeForm next;
    next.state.AppDir = dir.appDir();
    Data_Load(next.state, next.list1, next.dialogs);
    return next.list1.items;
}

inline std::vector<Text> oldSites() {
    std::vector<Text> sites = fullTableSites(0);
    sites.resize(Records);
    return sites;
}

inline const FailedSave Saves[] = {
    {.name = "Registration",
     .file = "data.dat",
     .appends = true,
     .save =
         [](FakeForm& f) {
             f.text1[Site].setText(u"新しいサイト");
             f.text1[Memo].setText(u"一行目\r\n二行目");
             Regist_Item(f.ctx);
         },
     // The copy of the table cannot be made either. A folder that may not
     // be written still lets the append through in place, and the message
     // says so.
     .writeFailedMessage = SaveFailed + NewSiteDetail,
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
     .writeFailedMessage = SaveFailed,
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
     .writeFailedMessage = SettingsFailed,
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
             Backup_Check(f.state, f.dialogs, f.clock, f.files);
         },
     .writeFailedMessage = u"バックアップを作成できませんでした。\r\n",
     .readOnlyMessage = u"バックアップを作成できませんでした。\r\n",
     .kept = [](FakeForm& f) { EXPECT_EQ(f.state.DataCount, Records); },
     .later =
         [](FakeForm& f, const TempDir& dir) {
             f.state.BackupMonth = u"202611";
             Backup_Check(f.state, f.dialogs, f.clock, f.files);
             EXPECT_EQ(dir.read("BK/data202612.bak"), dir.read("data.dat"));
             EXPECT_TRUE(Ok_Item(f.ctx));
         }},
};

// Runs a step of the test with the fault on.
using UnderFault = std::function<void(FakeForm&, const std::function<void()>&)>;

class FailedSaves : public testing::Test {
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

    // Starts over the earlier run's files, makes `save` under the fault and
    // checks what the user is told (`expected`), the files and what is kept;
    // then the later save, with the fault gone. `appendGoesThrough`: the
    // fault lets the registration's line through, in place.
    static void failAndRecover(const TempDir& dir, const FailedSave& save, const Text& expected,
                               bool appendGoesThrough, const UnderFault& underFault) {
        const std::string before = dir.read(save.file);
        const std::string dataBefore = dir.read("data.dat");
        FakeForm f;
        if (Form_Load(f.ctx, dir.folderText())) Form_Shown(f.ctx);
        f.dialogs.messages.clear();

        underFault(f, [&] { save.save(f); });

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
        if (save.appends && appendGoesThrough) {
            // The old file, then the registration's line.
            EXPECT_TRUE(now.size() > before.size() && now.starts_with(before));
        } else {
            EXPECT_EQ(now, before) << "the old file is whole";
        }
        EXPECT_TRUE(dir.read("data.dat").starts_with(dataBefore));
        save.kept(f);
        save.later(f, dir);
    }
};

}  // namespace tornelle::test
