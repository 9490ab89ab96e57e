// data.dat in the real window when it is not what the program left: a
// file it cannot read, and a file someone else changed while it runs.
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/file_io.h"
#include "core/text_file.h"
#include "started_form.h"
#include "support/file_times.h"
#include "support/write_fault.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

void registerSite(StartedForm& s, TextView site) {
    s.type(Site, site);
    s.type(Pass, u"pw");
    s.press("regist");
}

TEST(DataFileWindow, AFolderInPlaceOfTheFileIsNamedAndNeverWritten) {
    StartedForm s;
    s.dir.write("data.dat/notes.txt", "someone's notes");
    s.startAndShow();
    const Text path = s.dir.shown(u"data.dat");
    ASSERT_EQ(s.dialogs.messages.size(), 1u);
    EXPECT_EQ(s.dialogs.messages[0], u"データファイルを読み込めませんでした。\r\n" + path +
                                         u"\r\n(ファイルではなくフォルダーです)\r\n"
                                         u"中身を守るため、今回はこのファイルに保存しません。");
    EXPECT_FALSE(s.dialogs.windowShown[0]) << "before the window";

    s.dialogs.messages.clear();
    registerSite(s, u"Alpha");
    // One message, and no report of success: the record is beside the file.
    const Text copy = path + u".unsaved-20261222-093015";
    EXPECT_EQ(
        s.dialogs.messages,
        std::vector<Text>{
            u"起動時に読み込めなかったデータファイルを守るため、保存しませんでした。\r\n" + path +
            u"\r\nファイルは元のままです。\r\n"
            u"画面のとおりの全データを次のファイルに保存しました。\r\n" +
            copy + u"\r\n(ID= / PASS=pw / NAME=)"});
    EXPECT_EQ(s.entries(), QStringList({"Alpha", ""})) << "on screen all the same";
    EXPECT_EQ(s.dir.read("data.dat.unsaved-20261222-093015"),
              cp932(u"\"Alpha\",\"\",\"pw\",\"\",\"\",\"\",\"\",\"\",\"登録日2026/12/22\"\r\n"));

    // The closing tries again; the copy already holds the table, so it
    // neither writes another nor asks.
    s.dialogs.messages.clear();
    s.form->close();
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_TRUE(s.dialogs.questions.empty());
    ASSERT_TRUE(fs::is_directory(s.dir.file("data.dat")));
    EXPECT_EQ(s.dir.read("data.dat/notes.txt"), "someone's notes");
    EXPECT_EQ(std::distance(fs::directory_iterator(s.dir.file("data.dat")), {}), 1);
    EXPECT_FALSE(s.dir.exists("data.dat.unsaved-20261222-093015-2"));
}

// Files an editor saved as UTF-8, as Notepad saves them: the window shows
// their text, and a registration writes data.dat back in CP932 once its
// original is kept beside it.
TEST(DataFileWindow, FilesSavedAsUtf8ShowTheirTextAndAreWrittenBackInCp932) {
    StartedForm s;
    const std::string original =
        "\xEF\xBB\xBF" + toUtf8(u"\"楽天市場\",\"rid\",\"rpw\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    s.dir.write("data.dat", original);
    s.dir.write("yubin.dat", toUtf8(u"\"〒100-0001 東京都千代田区千代田\"\r\n"));
    s.dir.write("Dic/sample.dic", toUtf8(u"りんご\r\n"));
    s.startAndShow();
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_EQ(s.entries(), QStringList({QString::fromUtf16(u"楽天市場")}));
    s.click("Command1_1");
    EXPECT_EQ(s.field(ID), u"りんご0000");
    s.click("Command1_6");
    EXPECT_EQ(s.field(Add), u"〒100-0001 東京都千代田区千代田0-0");

    registerSite(s, u"Alpha");
    const Text copy = s.dir.appDir() + u"data.dat.utf8-20261222-093015";
    ASSERT_EQ(s.dialogs.messages.size(), 2u);
    EXPECT_EQ(s.dialogs.messages[0],
              u"データファイルはUTF-8で書かれていたため、CP932で書き直します。"
              u"元のファイルは次の名前で残しました。\r\n" +
                  copy);
    EXPECT_EQ(s.dir.read("data.dat.utf8-20261222-093015"), original);
    EXPECT_EQ(s.dir.read("data.dat"),
              cp932(u"\"Alpha\",\"りんご0000\",\"pw\",\"\",\"\",\"\","
                    u"\"〒100-0001 東京都千代田区千代田0-0\",\"\",\"登録日2026/12/22\"\r\n"
                    u"\"楽天市場\",\"rid\",\"rpw\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
}

// Bytes CP932 cannot read are kept as they were. Once what made data.dat
// and init.ini invalid UTF-8 is edited away, the files the program writes
// are valid UTF-8 by their bytes, and still read back as it wrote them,
// start after start, with no UTF-8 copy.
TEST(DataFileWindow, KeptBytesReadBackOnceTheRestOfTheFileIsValidUtf8) {
    StartedForm s;
    // "ﾃ" and 0xA0, a byte that starts no CP932 character; as UTF-8, "à".
    const std::string kept = "\xC3\xA0";
    const auto record = [&](const std::string& site) {
        return "\"" + site + "\",\"id\",\"pw\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    };
    s.dir.write("data.dat", record(kept) + record(cp932(u"楽天")) + record("Beta"));
    s.dir.write("init.ini", "\"sample.dic\",\"202612\",1\r\n\"" + kept +
                                "\"\r\n\"\",\"\",\"\",\"\",\"\"\r\n\"\",\"\",\"\",\"\",\"\"\r\n\"" +
                                cp932(u"メモ") + "\"\r\n");
    s.startAndShow();
    const QString keptSite = toQt(cp932Decode(kept));
    ASSERT_EQ(s.entries(), QStringList({keptSite, u"楽天"_qs, "Beta"}));
    ASSERT_EQ(s.find<QLineEdit>("Text5")->text(), keptSite);

    s.selectEntry(1);
    s.dialogs.answers = {true};
    s.key("List1", Qt::Key_Delete);
    s.find<QPlainTextEdit>("Text2")->setPlainText("");
    s.restart();
    const std::string data = s.dir.read("data.dat"), settings = s.dir.read("init.ini");
    ASSERT_EQ(data, record(kept) + record("Beta"));
    ASSERT_EQ(textEncoding(data), TextEncoding::Utf8) << "by its bytes alone";
    ASSERT_EQ(textEncoding(settings), TextEncoding::Utf8) << "by its bytes alone";

    // Twice more, each with data.dat rewritten by a move at closing.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        EXPECT_TRUE(s.dialogs.messages.empty());
        EXPECT_EQ(s.find<QLineEdit>("Text5")->text(), keptSite);
        EXPECT_EQ(s.entries(), QStringList({keptSite, "Beta"}));
        s.selectEntry(1);
        s.press("up");
        s.restart();
        EXPECT_EQ(s.entries(), QStringList({"Beta", keptSite}));
        EXPECT_EQ(s.dir.read("data.dat"), record("Beta") + record(kept));
        s.selectEntry(1);
        s.press("up");
        s.restart();
        EXPECT_EQ(s.dir.read("data.dat"), data);
        EXPECT_EQ(s.dir.read("init.ini"), settings);
    }
    for (const auto& entry : fs::directory_iterator(s.dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".utf8-"), std::string::npos)
            << entry.path();
}

// Someone else's version that is no record file (a torn or binary file)
// is kept beside data.dat before the save replaces it.
TEST(DataFileWindow, AFileThatIsNoRecordFileIsKeptBesideIt) {
    const std::string ours = cp932(u"\"Alpha\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n");
    const std::string torn("\"Alpha\",\"a\",\0\0\0\0\0\0\0\0", 20);
    const struct {
        const char* name;
        std::function<void(const TempDir&)> change;
    } cases[] = {
        // A sync tool puts another version in place.
        {"ReplacedByRename",
         [&](const TempDir& dir) {
             dir.write("data.dat.sync", torn);
             fs::rename(dir.file("data.dat.sync"), dir.file("data.dat"));
         }},
        // One rewrites the same number of bytes in place and puts the time
        // back to the nanosecond.
        {"RewrittenInPlaceTimePutBack",
         [&](const TempDir& dir) {
             const std::string same = ours.substr(0, 16) + std::string(ours.size() - 16, '\0');
             const std::int64_t time = modifiedAtNanoseconds(dir.file("data.dat"));
             dir.write("data.dat", same);
             setModificationTime(dir.file("data.dat"), time / 1000000000, time % 1000000000);
             ASSERT_EQ(modifiedAtNanoseconds(dir.file("data.dat")), time);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedForm s;
        s.dir.write("data.dat", ours);
        s.startAndShow();
        s.dialogs.messages.clear();
        c.change(s.dir);
        const std::string outside = s.dir.read("data.dat");

        registerSite(s, u"Beta");
        ASSERT_EQ(s.dialogs.messages.size(), 2u);
        const Text heading =
            u"データファイルが他のプログラムによって変更されていました。\r\n"
            u"その内容を次のファイルに残してから保存します。\r\n";
        EXPECT_EQ(s.dialogs.messages[0],
                  heading + s.dir.shown(u"data.dat.conflict-20261222-093015"));
        EXPECT_EQ(s.dir.read("data.dat.conflict-20261222-093015"), outside);
        EXPECT_EQ(s.dialogs.messages[1], u"登録しました\r\n(ID= / PASS=pw / NAME=)");
        EXPECT_EQ(s.dir.read("data.dat"),
                  cp932(u"\"Beta\",\"\",\"pw\",\"\",\"\",\"\",\"\",\"\",\"登録日2026/12/22\"\r\n") +
                      ours);
    }
}

// A registration that would take data.dat past the read bound writes
// nothing into it: the next start would refuse the file.
TEST(DataFileWindow, ARegistrationBeyondTheReadBoundIsKeptBesideTheFile) {
    StartedForm s;
    const std::string head = "\"big\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"";
    const std::string tail = "\"\r\n";
    // Two bytes a character; ten bytes short of the bound.
    std::string memo((MaxReadSize - 10 - head.size() - tail.size()) / 2 * 2, '\x82');
    for (std::size_t i = 1; i < memo.size(); i += 2) memo[i] = '\xa0';
    s.dir.write("data.dat", head + memo + tail);
    memo = std::string();
    const auto size = fs::file_size(s.dir.file("data.dat"));
    s.startAndShow();
    s.dialogs.messages.clear();

    registerSite(s, u"N");
    const Text copy = s.dir.shown(u"data.dat.unsaved-20261222-093015");
    EXPECT_EQ(
        s.dialogs.messages,
        std::vector<Text>{u"データファイルが64MiBを超えて次回の起動時に読み込めなくなるため、"
                          u"保存しませんでした。\r\nファイルは前回保存した内容のままです。\r\n"
                          u"画面のとおりの全データを次のファイルに保存しました。\r\n" +
                          copy + u"\r\n(ID= / PASS=pw / NAME=)"});
    EXPECT_EQ(fs::file_size(s.dir.file("data.dat")), size);
    EXPECT_GT(fs::file_size(s.dir.file("data.dat.unsaved-20261222-093015")),
              static_cast<std::uintmax_t>(MaxReadSize));
    EXPECT_EQ(s.entries(), QStringList({"N", "big", ""}));
}

// init.ini that is there but cannot be read: named before the window, the
// monthly backup made all the same, and never written. Closing with the
// memo unchanged says nothing; with it changed, names what is lost.
TEST(DataFileWindow, SettingsThatCannotBeReadAreNamedAndNeverWritten) {
    StartedForm s;
    s.dir.write("data.dat", cp932(u"\"Alpha\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    s.dir.write("init.ini/notes.txt", "the user's memo");
    s.startAndShow();
    ASSERT_EQ(s.dialogs.messages.size(), 2u);
    EXPECT_EQ(s.dialogs.messages[0], u"設定ファイルを読み込めませんでした。\r\n" + s.dir.appDir() +
                                         u"init.ini\r\n(ファイルではなくフォルダーです)\r\n"
                                         u"中身を守るため、今回はこのファイルに保存しません。"
                                         u"メモ欄と設定は初期値で表示します。");
    EXPECT_EQ(s.dialogs.messages[1], u"2026年12月分のバックアップをとりました");
    EXPECT_TRUE(s.dir.exists("BK/data202612.bak"));

    s.dialogs.messages.clear();
    s.form->close();
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_TRUE(s.dialogs.questions.empty());

    s.form.reset();
    s.dialogs = WatchingDialogs();
    s.startAndShow();
    s.find<QPlainTextEdit>("Text2")->setPlainText(u"閉じる前のメモ"_qs);
    s.form->close();
    ASSERT_EQ(s.dialogs.questions.size(), 1u);
    EXPECT_TRUE(s.dialogs.questions[0].ends_with(
        u"次の変更はどのファイルにも保存できませんでした。このまま終了すると失われます。\r\n\r\n"
        u"起動時に読み込めなかった設定ファイル(init.ini)を守るため、保存しませんでした。\r\n"
        u"メモ欄の内容と今回の設定は次回の起動に引き継がれません。\r\n\r\n終了しますか？"))
        << u8(s.dialogs.questions[0]);
    EXPECT_TRUE(s.form->isVisible()) << "No keeps the window open";
    EXPECT_EQ(s.dir.read("init.ini/notes.txt"), "the user's memo");
    EXPECT_EQ(std::distance(fs::directory_iterator(s.dir.file("init.ini")), {}), 1);
}

// What closing would lose is named in one question: No keeps the window,
// Yes closes it. A table that reached only a copy is named there too.
TEST(DataFileWindow, ChangesThatReachedNoFileAreNamedBeforeClosing) {
    StartedForm s;
    s.dir.write("data.dat", cp932(u"\"Alpha\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n"
                                  u"\"Beta\",\"b\",\"q\",\"m\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    s.startAndShow();
    s.dialogs.messages.clear();
    s.selectEntry(0);
    s.press("down");
    s.find<QPlainTextEdit>("Text2")->setPlainText(u"閉じる前のメモ"_qs);
    // data.dat and init.ini become folders behind the program's back.
    fs::remove(s.dir.file("data.dat"));
    fs::remove(s.dir.file("init.ini"));
    fs::create_directories(s.dir.file("data.dat/x"));
    fs::create_directories(s.dir.file("init.ini/x"));

    s.form->close();
    ASSERT_EQ(s.dialogs.questions.size(), 1u);
    EXPECT_TRUE(s.dialogs.messages.empty()) << "one box";
    const Text& question = s.dialogs.questions[0];
    const Text copy = s.dir.shown(u"data.dat.unsaved-20261222-093015");
    EXPECT_TRUE(question.find(u"画面のとおりの全データを次のファイルに保存しました。\r\n" + copy) !=
                Text::npos)
        << u8(question);
    EXPECT_TRUE(question.ends_with(
        u"次の変更はどのファイルにも保存できませんでした。このまま終了すると失われます。\r\n\r\n"
        u"設定ファイル(init.ini)を保存できませんでした。\r\n"
        u"メモ欄の内容と今回の設定は次回の起動に引き継がれません。\r\n\r\n終了しますか？"))
        << u8(question);
    EXPECT_TRUE(s.form->isVisible()) << "No keeps the window open";
    EXPECT_EQ(s.dir.read("data.dat.unsaved-20261222-093015"),
              cp932(u"\"Beta\",\"b\",\"q\",\"m\",\"\",\"\",\"\",\"\",\"\"\r\n"
                    u"\"Alpha\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n"));

    // Asked again at the next close, now without the copy already told of.
    s.dialogs.questions.clear();
    s.dialogs.answers = {true};
    s.form->close();
    ASSERT_EQ(s.dialogs.questions.size(), 1u);
    EXPECT_TRUE(
        s.dialogs.questions[0].starts_with(u"次の変更はどのファイルにも保存できませんでした。"));
    EXPECT_FALSE(s.form->isVisible()) << "Yes closes";
    EXPECT_FALSE(s.dir.exists("data.dat.unsaved-20261222-093015-2"));
}

// A data.dat whose new version holds the name is saved even when the flush
// after it failed: the registration and the closing say so, and no copy of
// the table or of our own file is made.
TEST(DataFileWindow, ASaveNotConfirmedOnTheDiskIsToldAndTheFileKeptAsOurs) {
    StartedForm s;
    s.dir.write("data.dat", cp932(u"\"Alpha\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    s.startAndShow();
    s.dialogs.messages.clear();
    const Text note =
        u"データファイルに保存しましたが、ディスクに届いたかを確かめられませんでした。\r\n" +
        s.dir.shown(u"data.dat");
    s.files.fail(FileStep::FlushFolder);
    registerSite(s, u"Beta");
    EXPECT_EQ(s.dialogs.messages,
              std::vector<Text>{u"登録しました\r\n(ID= / PASS=pw / NAME=)\r\n" + note});

    s.dialogs.messages.clear();
    s.selectEntry(0);
    s.press("down");
    s.form->close();
    EXPECT_EQ(s.dialogs.messages, std::vector<Text>{note});
    EXPECT_TRUE(s.dialogs.questions.empty());
    EXPECT_FALSE(s.form->isVisible());
    const std::string alpha = cp932(u"\"Alpha\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n");
    EXPECT_TRUE(s.dir.read("data.dat").starts_with(alpha + "\"Beta\",")) << "the order saved";
    for (const auto& entry : fs::directory_iterator(s.dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("data.dat.")) << entry.path();
}

// A run that changes nothing closes without a box, even where the settings
// cannot be written; a memo changed there would be lost, and is asked about.
TEST(DataFileWindow, ARunThatChangedNothingClosesWithoutABox) {
    for (const WriteFault fault : writeFaults()) {
        SCOPED_TRACE(writeFaultName(fault));
        StartedForm s;
        s.dir.write("data.dat", cp932(u"\"Alpha\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n"));
        s.startAndShow();
        s.restart();  // init.ini now holds what this run would write
        s.dialogs.messages.clear();
        ScopedWriteFault failing(fault, s.files, 16, 0);
        auto* memo = s.find<QPlainTextEdit>("Text2");
        const QString asRead = memo->toPlainText();
        memo->setPlainText(asRead + "!");
        s.form->close();
        EXPECT_EQ(s.dialogs.questions.size(), 1u);
        EXPECT_TRUE(s.form->isVisible()) << "No stays";

        s.dialogs.questions.clear();
        memo->setPlainText(asRead);
        s.form->close();
        EXPECT_FALSE(s.form->isVisible());
        EXPECT_TRUE(s.dialogs.messages.empty());
        EXPECT_TRUE(s.dialogs.questions.empty());
    }
}

// Last month's copy is not offered for deletion when this month's could
// not be made.
TEST(DataFileWindow, AFailedBackupAsksNothingAboutLastMonths) {
    StartedForm s;
    s.dir.write("data.dat", cp932(u"\"Alpha\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    s.dir.write("init.ini", "\"sample.dic\",\"202611\",\"0\"\r\n");
    s.dir.write("BK/data202611.bak", s.dir.read("data.dat"));
    setModificationTime(s.dir.file("data.dat"), 1700000000);
    setModificationTime(s.dir.file("BK/data202611.bak"), 1700000000);
    fs::create_directories(s.dir.file("BK/data202612.bak"));
    s.dialogs.answers = {true, true};
    s.startAndShow();
    EXPECT_TRUE(s.dialogs.questions.empty());
    EXPECT_EQ(s.dialogs.messages,
              std::vector<Text>{
                  u"バックアップを作成できませんでした。\r\n" + s.dir.shown(u"BK/data202612.bak") +
                  u"\r\nはシンボリックリンクか、通常のファイルではないため使えません。"});
    EXPECT_TRUE(s.dir.exists("BK/data202611.bak"));
}

}  // namespace
}  // namespace tornelle::test
