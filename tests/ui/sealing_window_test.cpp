// Encryption through the real window: turned on, off and to another
// passphrase from the site list's menu, the passphrase at start, saves,
// backups and copies while sealed. After each, no file of the folder holds
// a password or the memo in the clear.
#include "list_menu.h"
#include "sealed_folder.h"

namespace tornelle::test {
namespace {

TEST(SealingWindow, TurnedOnTheRecordsAndTheMemoAreSealedAndComeBackWithThePassphrase) {
    StartedForm s;
    startSealed(s);
    ASSERT_EQ(s.dialogs.passphrasePrompts.size(), 1u);
    const std::string explanation = toUtf8(s.dialogs.passphrasePrompts[0]);
    EXPECT_NE(explanation.find("パスフレーズを忘れると、記録は二度と読めなくなります。"),
              std::string::npos);
    EXPECT_NE(explanation.find("CSVに書き出す…"), std::string::npos);
    EXPECT_TRUE(said(s, "データを暗号化しました。"));
    EXPECT_TRUE(said(s, "ディスク全体の暗号化"));
    EXPECT_TRUE(s.dialogs.questions.empty());  // a strong passphrase asks nothing more
    EXPECT_FALSE(s.dir.exists("data.dat"));
    EXPECT_EQ(opened(s.dir.read("data.enc"), Strong), cp932(Records));
    EXPECT_EQ(opened(s.dir.read("memo.enc"), Strong), cp932(u"メモ秘密3\\n二行目"));
    expectNothingInTheClear(s.dir);
    EXPECT_EQ(clickListMenu(s, QString()), SealedMenu);

    // A registration while sealed rewrites data.enc.
    s.type(Site, u"新しい");
    s.type(Pass, u"new-secret-4");
    s.press("regist");
    expectNothingInTheClear(s.dir);

    restart(s, {"wrong passphrase", Strong});
    EXPECT_EQ(s.dialogs.passphrasePrompts.size(), 2u);
    EXPECT_EQ(toUtf8(s.dialogs.messages.at(0)), WrongMessage);
    EXPECT_FALSE(s.dialogs.windowShown.at(0));  // before the main window
    EXPECT_EQ(s.entries(), QStringList({u"新しい"_qs, "example.com", u"銀行"_qs}));
    EXPECT_EQ(memoOf(s), u"メモ秘密3\r\n二行目");
    s.form->close();
    expectNothingInTheClear(s.dir);
    EXPECT_EQ(opened(s.dir.read("memo.enc"), Strong), cp932(u"メモ秘密3\\n二行目"));
}

// A memo that cannot be written to memo.enc at closing is named among the
// changes that would be lost; No keeps the window, and the next closing
// seals it.
TEST(SealingWindow, AMemoThatCannotBeSealedAtClosingIsNamedAndTheWindowMayStay) {
    StartedForm s;
    startSealed(s);
    const std::string before = s.dir.read("memo.enc");
    writeMemo(s, u"閉じる前のメモ");
    s.files.fail(FileStep::Write);
    s.form->close();
    ASSERT_EQ(s.dialogs.questions.size(), 1u);
    const Text lost = u"メモ欄の内容を保存できませんでした。\r\n" + s.dir.shown(u"memo.enc");
    EXPECT_NE(s.dialogs.questions[0].find(lost), Text::npos) << toUtf8(s.dialogs.questions[0]);
    EXPECT_TRUE(s.form->isVisible()) << "No stays";
    EXPECT_EQ(s.dir.read("memo.enc"), before);

    s.files.stop();
    s.form->close();
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_EQ(opened(s.dir.read("memo.enc"), Strong), cp932(u"閉じる前のメモ"));
}

TEST(SealingWindow, CancellingThePassphraseEndsWithNothingWritten) {
    StartedForm s;
    startSealed(s);
    s.form->close();
    const auto before = folderFiles(s.dir);
    s.form.reset();
    s.dialogs = WatchingDialogs();
    s.start();
    EXPECT_TRUE(s.form->startEnded());
    EXPECT_EQ(s.dialogs.passphrasePrompts.size(), 1u);
    s.form->close();
    s.form.reset();
    EXPECT_EQ(folderFiles(s.dir), before);
}

TEST(SealingWindow, TurnedOffThePlainFilesComeBackAsTheyWere) {
    StartedForm s;
    startSealed(s);
    s.dialogs.answers = {true};
    EXPECT_EQ(clickListMenu(s, u"暗号化をやめる…"_qs), SealedMenu);
    EXPECT_TRUE(said(s, "暗号化をやめました。"));
    EXPECT_EQ(s.dir.read("data.dat"), cp932(Records));
    EXPECT_FALSE(s.dir.exists("data.enc"));
    EXPECT_FALSE(s.dir.exists("memo.enc"));
    EXPECT_NE(s.dir.read("init.ini").find(cp932(u"メモ秘密3\\n二行目")), std::string::npos);
    EXPECT_EQ(clickListMenu(s, QString()), PlainMenu);

    restart(s, {});
    EXPECT_TRUE(s.dialogs.passphrasePrompts.empty());
    EXPECT_EQ(s.entries(), QStringList({"example.com", u"銀行"_qs}));
    EXPECT_EQ(memoOf(s), u"メモ秘密3\r\n二行目");
}

TEST(SealingWindow, AChangedPassphraseOpensTheFilesAndTheOldOneNoLonger) {
    StartedForm s;
    startSealed(s);
    s.dialogs.passphrases = {Other};
    clickListMenu(s, u"パスフレーズを変更…"_qs);
    EXPECT_TRUE(said(s, "パスフレーズを変更しました。"));
    EXPECT_EQ(opened(s.dir.read("data.enc"), Other), cp932(Records));
    EXPECT_EQ(opened(s.dir.read("memo.enc"), Other), cp932(u"メモ秘密3\\n二行目"));
    expectNothingInTheClear(s.dir);

    restart(s, {Strong, Other});
    EXPECT_EQ(toUtf8(s.dialogs.messages.at(0)), WrongMessage);
    EXPECT_EQ(s.entries(), QStringList({"example.com", u"銀行"_qs}));
    EXPECT_EQ(memoOf(s), u"メモ秘密3\r\n二行目");
}

TEST(SealingWindow, AWeakPassphraseIsWarnedOfAndTakenOnlyWhenConfirmed) {
    StartedForm s;
    s.dir.write("data.dat", cp932(Records));
    s.startAndShow();
    for (const bool confirmed : {false, true}) {
        s.dialogs.questions.clear();
        s.dialogs.passphrases = {"abc123"};
        s.dialogs.answers = {confirmed};
        clickListMenu(s, u"データを暗号化…"_qs);
        ASSERT_EQ(s.dialogs.questions.size(), 1u);
        EXPECT_NE(toUtf8(s.dialogs.questions[0]).find("推測されやすく"), std::string::npos);
        EXPECT_EQ(s.dir.exists("data.enc"), confirmed);
        EXPECT_EQ(s.dir.exists("data.dat"), !confirmed);
    }
    EXPECT_EQ(opened(s.dir.read("data.enc"), "abc123"), cp932(Records));
}

TEST(SealingWindow, APlainDataFileBesideTheSealedOneIsTakenInOnlyWhenTheUserSaysSo) {
    StartedForm s;
    startSealed(s);
    s.form->close();
    const std::string older =
        cp932(u"\"older\",\"x\",\"new-secret-4\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    s.dir.write("data.dat", older);
    restart(s, {Strong});
    ASSERT_EQ(s.dialogs.questions.size(), 1u);
    EXPECT_NE(toUtf8(s.dialogs.questions[0]).find("暗号化していないデータファイルがあります。"),
              std::string::npos);
    EXPECT_EQ(s.entries(), QStringList({"example.com", u"銀行"_qs}));
    s.form->close();
    EXPECT_EQ(s.dir.read("data.dat"), older);

    s.form.reset();
    s.dialogs = WatchingDialogs();
    s.dialogs.passphrases = {Strong};
    s.dialogs.answers = {true};
    s.startAndShow();
    EXPECT_EQ(s.entries(), QStringList({"older", "example.com", u"銀行"_qs, ""}));
    EXPECT_FALSE(s.dir.exists("data.dat"));
    EXPECT_NE(opened(s.dir.read("data.enc"), Strong).find(older), std::string::npos);
    EXPECT_TRUE(said(s, "記録を取り込み"));
    expectNothingInTheClear(s.dir);
}

TEST(SealingWindow, AFileThisProgramCannotOpenIsNamedAndNeverWritten) {
    StartedForm s;
    startSealed(s);
    s.form->close();
    const std::string sealed = s.dir.read("data.enc");
    std::string later = sealed;
    later[8] = 2;
    std::string notOurs = sealed;
    notOurs[0] = 'X';
    // clang-format off
    const struct { const char* name; std::string bytes; std::string message; } cases[] = {
        {"later version", later,                  "新しい形式のファイルです"},
        {"truncated",     sealed.substr(0, 70),   "ファイルが途中で切れています"},
        {"not ours",      notOurs,                "Tornelle の暗号化ファイルではありません"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.dir.write("data.enc", c.bytes);
        s.form.reset();
        s.dialogs = WatchingDialogs();
        s.dialogs.passphrases = {Strong};
        s.start();
        EXPECT_TRUE(s.form->startEnded());
        EXPECT_TRUE(s.dialogs.passphrasePrompts.empty());
        EXPECT_TRUE(said(s, c.message));
        s.form->close();
        EXPECT_EQ(s.dir.read("data.enc"), c.bytes);
    }
    // A changed byte of the ciphertext: the passphrase is asked again.
    std::string changed = sealed;
    changed[100] = static_cast<char>(changed[100] ^ 1);
    s.dir.write("data.enc", changed);
    s.form.reset();
    s.dialogs = WatchingDialogs();
    s.dialogs.passphrases = {Strong};
    s.start();
    EXPECT_TRUE(s.form->startEnded());
    EXPECT_EQ(s.dialogs.passphrasePrompts.size(), 2u);
    EXPECT_EQ(toUtf8(s.dialogs.messages.at(0)), WrongMessage);
    s.form->close();
    EXPECT_EQ(s.dir.read("data.enc"), changed);
}

TEST(SealingWindow, BackupsAndKeptCopiesAreSealedWithTheRecordsAndComeBackPlain) {
    StartedForm s;
    const std::string plain = cp932(Records);
    s.dir.write("data.dat", plain);
    s.dir.write("BK/data202611.bak", plain);
    s.dir.write("data.dat.unsaved-20261201-101010", plain);
    s.dir.write("data.dat.utf8-20261201-101010", plain);
    s.startAndShow();
    writeMemo(s, u"メモ秘密3");
    s.dialogs.passphrases = {Strong};
    clickListMenu(s, u"データを暗号化…"_qs);
    EXPECT_EQ(opened(s.dir.read("BK/data202611.enc"), Strong), plain);
    EXPECT_EQ(opened(s.dir.read("data.enc.unsaved-20261201-101010"), Strong), plain);
    EXPECT_EQ(opened(s.dir.read("data.enc.utf8-20261201-101010"), Strong), plain);
    EXPECT_FALSE(s.dir.exists("BK/data202611.bak"));
    EXPECT_FALSE(s.dir.exists("data.dat.unsaved-20261201-101010"));
    EXPECT_FALSE(s.dir.exists("data.dat.utf8-20261201-101010"));
    expectNothingInTheClear(s.dir);

    // A new month while sealed: its backup is a copy of data.enc.
    s.state().BackupMonth = u"202611";
    restart(s, {Strong});
    EXPECT_EQ(opened(s.dir.read("BK/data202612.enc"), Strong), plain);
    EXPECT_FALSE(s.dir.exists("BK/data202612.bak"));
    expectNothingInTheClear(s.dir);

    s.dialogs.answers = {true};
    clickListMenu(s, u"暗号化をやめる…"_qs);
    for (const char* name :
         {"BK/data202611.bak", "BK/data202612.bak", "data.dat.unsaved-20261201-101010",
          "data.dat.utf8-20261201-101010", "data.dat"})
        EXPECT_EQ(s.dir.read(name), plain) << name;
    for (const auto& [name, bytes] : folderFiles(s.dir))
        EXPECT_FALSE(name.ends_with(".enc") || name.find(".enc.") != std::string::npos) << name;
}

TEST(SealingWindow, SomeoneElsesVersionIsMergedOrKeptSealedBeforeASave) {
    StartedForm s;
    startSealed(s);
    // Another copy's save under the same key, as a synced folder brings it.
    KeyDerivation derivation;
    ASSERT_EQ(readKeyDerivation(s.dir.read("data.enc"), derivation), UnsealFailure::None);
    const auto key = SealKey::derive(Strong, derivation);
    ASSERT_TRUE(key);
    const std::string theirs =
        cp932(u"\"theirs\",\"t\",\"new-secret-4\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    s.dir.write("data.enc", key->seal(theirs));
    s.type(Site, u"mine");
    s.press("regist");
    // Its records are merged in, sealed, and nothing is set aside.
    const std::string merged = opened(s.dir.read("data.enc"), Strong);
    EXPECT_TRUE(merged.starts_with(theirs)) << merged;
    EXPECT_NE(merged.find("\"mine\""), std::string::npos) << merged;
    EXPECT_FALSE(s.dir.exists("data.enc.conflict-20261222-093015"));
    expectNothingInTheClear(s.dir);

    // One under another passphrase is kept as it is.
    const auto otherKey = SealKey::derive(Other, newKeyDerivation());
    ASSERT_TRUE(otherKey);
    const std::string locked = otherKey->seal(theirs);
    s.dir.write("data.enc", locked);
    s.clock.second = 16;
    s.type(Site, u"mine2");
    s.press("regist");
    EXPECT_EQ(s.dir.read("data.enc.conflict-20261222-093016"), locked);
    EXPECT_NE(opened(s.dir.read("data.enc"), Strong).find("mine2"), std::string::npos);
    expectNothingInTheClear(s.dir);
}

TEST(SealingWindow, TheExportOfASealedTableHoldsItsRecords) {
    StartedForm s;
    startSealed(s);
    TempDir elsewhere;
    s.dialogs.saves = {SaveChoice{elsewhere.appDir() + u"out.csv", 0}};
    s.dialogs.answers = {true};
    clickListMenu(s, u"CSVに書き出す…"_qs);
    const std::string csv = elsewhere.read("out.csv");
    EXPECT_NE(csv.find("p@ss-Secret1"), std::string::npos);
    EXPECT_NE(csv.find(toUtf8(u"パス秘密2")), std::string::npos);
    expectNothingInTheClear(s.dir);
}

}  // namespace
}  // namespace tornelle::test
