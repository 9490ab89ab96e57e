#include "app/startup.h"

#include "app_fixture.h"
#include "core/file_io.h"
#include "records/register.h"
#include "support/cp932_bytes.h"
#include "support/owner_only.h"
#include "support/write_fault.h"

namespace tornelle::test {
namespace {

const Text DataFileMessage =
    u"データファイルが開けませんでした。\r\n※初回起動時/データ未登録時にも出ます。";

using StartUp = AppTest;

// Only the exact name a killed save leaves, for a file the program
// replaces in that folder: a user's files that merely look alike stay.
TEST_F(StartUp, RemovesWhatKilledSavesLeftBehindAndNothingElse) {
    const std::string prefix = toUtf8(TempFilePrefix);
    const std::string digits = "-0123456789abcdef";
    struct Case {
        std::string name;
        bool removed;
    } cases[] = {
        {prefix + "data.dat" + digits, true},
        {prefix + "init.ini" + digits, true},
        {prefix + "tornelle.csv" + digits, true},  // an export into the folder
        {"BK/" + prefix + "data202611.bak" + digits, true},
        {"Dic/" + prefix + "sample.dic" + digits, true},
        {prefix + "my-notes.txt", false},
        {prefix + "data.dat-0123", false},
        {"BK/" + prefix + "notes.txt" + digits, false},
        {"Dic/" + prefix + "words.dic" + digits, false},
        {"Dic/" + prefix + "data.dat" + digits, false},
        {"elsewhere/" + prefix + "data.dat" + digits, false},
    };
    for (const Case& c : cases) dir.write(c.name, "old passwords");
    start();
    for (const Case& c : cases) EXPECT_EQ(dir.exists(c.name), !c.removed) << c.name;
}

TEST_F(StartUp, FirstStartInAnEmptyFolder) {
    start();

    EXPECT_EQ(f.dialogs.messages, std::vector<Text>{DataFileMessage});
    EXPECT_TRUE(f.dialogs.questions.empty());
    EXPECT_EQ(f.state.AppDir, dir.appDir());
    EXPECT_EQ(f.random.reseeds, 1);

    expectOwnerOnly(dir.file("Dic"));
    EXPECT_TRUE(dir.exists("Dic/sample.dic"));
    EXPECT_EQ(f.state.DicName, u"sample.dic");
    EXPECT_EQ(f.state.DicCount, 78);
    ASSERT_GE(f.file1.selected(), 0);
    EXPECT_EQ(f.file1.text(f.file1.selected()), u"sample.dic");

    EXPECT_EQ(
        f.text2.text(),
        u"汎用メモ欄\r\n\r\nTips:サイト名は重複できません。\r\n\r\n"
        u"Tips:ラベルクリックで内容をクリップボードにコピーできます。\r\n\r\n"
        u"Tips:身分詐称やなりすましに抵触しないよう、各々サイト様の規約の範囲内でご使用ください。");
    EXPECT_EQ(f.combo1.selected(), 0);
    EXPECT_EQ(f.combo1.text(), u"1");
    EXPECT_EQ(f.text5.text(), u"");
    EXPECT_TRUE(f.dirty.isPressed());
    EXPECT_EQ(f.dirty.image(), 9);

    for (int i = 0; i <= 7; ++i) EXPECT_EQ(f.text1[i].text(), u"") << i;
    EXPECT_EQ(f.text1[8].text(), u"登録日2026/12/22\r\n");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(f.command1[i].caption(), u"0") << i;
    EXPECT_FALSE(f.command1[6].isVisible());  // no yubin.dat
    EXPECT_FALSE(f.command1[7].isVisible());

    EXPECT_EQ(f.state.DataCount, 0);
    EXPECT_EQ(f.list1.count(), 0);
    EXPECT_FALSE(dir.exists("BK"));
    EXPECT_FALSE(f.state.Edited);
    EXPECT_FALSE(f.state.OrderChanged);
}

TEST_F(StartUp, InitPathEmptiesTheSiteListAndKeepsAnExistingDicFolder) {
    dir.write("Dic/words.dic", "Word\r\n");
    dir.write("yubin.dat", "\"Tokyo\"\r\n");
    f.list1.items = {u"left over"};

    Init_Path(f.ctx, dir.folderText());

    EXPECT_EQ(f.state.AppDir, dir.appDir());
    EXPECT_EQ(f.list1.count(), 0);
    EXPECT_EQ(f.file1.names, std::vector<Text>{u"words.dic"});
    EXPECT_TRUE(f.command1[6].isVisible());
    EXPECT_TRUE(f.command1[7].isVisible());
    EXPECT_EQ(f.state.AddCount, 0) << "the list itself is read after the first paint";
}

// The first frame shows Add's and Num's buttons as the address list, read
// just after it, leaves them.
struct AddressButtonsCase {
    const char* name;
    std::vector<std::string> files;
    bool shown;
};

TEST_F(StartUp, TheFirstFrameShowsTheAddressButtonsAsTheListLeavesThem) {
    const std::vector<AddressButtonsCase> cases = {
        {"a list", {"init.ini", "yubin.dat"}, true},
        {"no list, not a first start", {"init.ini"}, false},
        {"no list, and the record file alone", {"data.dat"}, false},
        {"a first start, which writes a sample list", {}, true},
    };
    for (const AddressButtonsCase& c : cases) {
        SCOPED_TRACE(c.name);
        App fresh;
        for (const std::string& file : c.files) fresh.dir.write(file, "\"Tokyo\"\r\n");
        ASSERT_TRUE(Init_Path(fresh.f.ctx, fresh.dir.folderText()));
        EXPECT_EQ(fresh.f.command1[6].isVisible(), c.shown);
        EXPECT_EQ(fresh.f.command1[7].isVisible(), c.shown);
    }
}

struct SavedSettingsCase {
    const char* name;
    std::string dicName;
    std::vector<std::string> dicFiles;
    Text selectedName;  // empty: nothing selected
    std::vector<Text> messages;
    friend void PrintTo(const SavedSettingsCase& c, std::ostream* os) { *os << c.name; }
};

class SavedSettings : public AppTest, public ::testing::WithParamInterface<SavedSettingsCase> {};

// A short init.ini: DirtyMode 0, a filter text, and nothing after it.
TEST_P(SavedSettings, SelectsTheDictionaryInUseAndShowsTheFilterUnapplied) {
    const auto& c = GetParam();
    for (const auto& name : c.dicFiles) dir.write("Dic/" + name, "Word\r\n");
    dir.write("init.ini", "\"" + c.dicName + "\",\"202612\",0\r\n\"zz\"\r\n");
    writeSites({"Alpha", "Beta"});

    start();

    EXPECT_EQ(f.dialogs.messages, c.messages);
    const int sel = f.file1.selected();
    EXPECT_EQ(sel >= 0 ? f.file1.text(sel) : Text(), c.selectedName);
    EXPECT_EQ(f.text5.text(), u"zz");
    EXPECT_EQ(f.list1.items, (std::vector<Text>{u"Alpha", u"Beta"}));
    EXPECT_EQ(f.state.DataCount, 2);
    EXPECT_FALSE(f.dirty.isPressed());
    EXPECT_EQ(f.dirty.image(), 10);
    EXPECT_EQ(f.combo1.selected(), -1);  // no dice lines: the box keeps its text
    EXPECT_EQ(f.combo1.text(), u"6");
    EXPECT_EQ(f.text2.text(), u"");
    EXPECT_FALSE(f.state.Edited);
    EXPECT_FALSE(f.state.OrderChanged);
}

const SavedSettingsCase SavedSettingsCases[] = {
#ifdef _WIN32
    // Windows' file names ignore letter case: "B.dic" opens b.dic, but the
    // list names it in its own case, so no entry is the one in use.
    SavedSettingsCase{.name = "OtherLetterCaseOpensTheFile",
                      .dicName = "B.dic",
                      .dicFiles = {"a.dic", "b.dic"},
                      .selectedName = u"",
                      .messages = {}},
#else
    SavedSettingsCase{.name = "NamedLetterCaseCounts",
                      .dicName = "b.dic",
                      .dicFiles = {"B.dic", "b.dic"},
                      .selectedName = u"b.dic",
                      .messages = {}},
    SavedSettingsCase{
        .name = "MissingFallsBack",
        .dicName = "B.dic",
        .dicFiles = {"a.dic", "b.dic", "sample.dic"},
        .selectedName = u"sample.dic",
        .messages = {u"辞書ファイル[B.dic]のオープンに失敗しました。sample.dicに設定します。"}},
#endif
    SavedSettingsCase{.name = "EmptyName",
                      .dicName = "",
                      .dicFiles = {"a.dic"},
                      .selectedName = u"",
                      .messages = {}},
};

INSTANTIATE_TEST_SUITE_P(StartUp, SavedSettings, ::testing::ValuesIn(SavedSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ShutDown = AppTest;

TEST_F(ShutDown, AfterAMoveWritesTheNewOrder) {
    startWithSites({"Alpha", "Beta"});
    f.list1.select(1);
    Toolbar1_ButtonClick(f.ctx, u"up");
    ASSERT_TRUE(f.state.OrderChanged);

    Form_Unload(f.ctx);

    EXPECT_EQ(dir.read("data.dat"), recordLines({"Beta", "Alpha"}));
    EXPECT_FALSE(f.state.OrderChanged);
    EXPECT_TRUE(dir.exists("init.ini"));
}

TEST_F(ShutDown, AfterOnlyEditingWritesNoRecordsAndAsksNothing) {
    // A hand-written file that any save would rewrite in another form.
    const std::string handWritten = "Alpha,a,b,c,,,,,\n";
    dir.write("data.dat", handWritten);
    start();
    f.dialogs.messages.clear();
    f.text1[0].setText(u"Changed");
    f.text1[2].setText(u"secret");
    ASSERT_TRUE(f.state.Edited);

    Form_Unload(f.ctx);

    EXPECT_EQ(dir.read("data.dat"), handWritten);
    EXPECT_TRUE(f.dialogs.questions.empty());
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_TRUE(dir.exists("init.ini"));
}

TEST_F(ShutDown, TheMemoSurvivesARestart) {
    start();
    const Text memo = u"one\r\ntwo\r\n\r\nthree";
    f.text2.setText(memo);

    Form_Unload(f.ctx);

    EXPECT_EQ(f.state.MemoText, u"one\\ntwo\\n\\nthree");
    EXPECT_EQ(dir.read("init.ini").rfind("\"sample.dic\",\"202612\",1\r\n", 0), 0u);
    FakeForm next;
    if (Form_Load(next.ctx, dir.folderText())) Form_Shown(next.ctx);
    EXPECT_EQ(next.text2.text(), memo);
}

TEST_F(ShutDown, TellsTheUserWhenTheSettingsCannotBeSaved) {
    start();
    f.dialogs.messages.clear();
    std::filesystem::create_directory(dir.file("init.ini"));  // cannot be replaced by a file

    f.text2.setText(u"閉じる前のメモ");

    // The memo and the settings would be lost: the user may stay.
    EXPECT_FALSE(Form_Unload(f.ctx));
    const Text question =
        u"次の変更はどのファイルにも保存できませんでした。このまま終了すると失われます。\r\n\r\n"
        u"設定ファイル(init.ini)を保存できませんでした。\r\n"
        u"メモ欄の内容と今回の設定は次回の起動に引き継がれません。\r\n\r\n終了しますか？";
    EXPECT_EQ(f.dialogs.questions, std::vector<Text>{question});
    EXPECT_TRUE(f.dialogs.messages.empty());
    f.dialogs.answers = {true};
    EXPECT_TRUE(Form_Unload(f.ctx));

    // Where nothing can be asked, the same is told and the closing goes on.
    f.dialogs.questions.clear();
    EXPECT_TRUE(Form_Unload(f.ctx, false));
    EXPECT_TRUE(f.dialogs.questions.empty());
    EXPECT_EQ(f.dialogs.messages,
              std::vector<Text>{
                  question.substr(0, question.size() - Text(u"\r\n\r\n終了しますか？").size())});
}

// A save that fails while the file already holds these very settings (a
// run that changed nothing) loses nothing: the closing asks and tells
// nothing. A memo changed since would be lost, and is asked about.
TEST_F(ShutDown, SettingsTheFileAlreadyHoldsAreNoLoss) {
    start();
    ASSERT_TRUE(Form_Unload(f.ctx));
    const std::string settings = dir.read("init.ini");
    const Text memo = f.text2.text();
    for (const WriteFault fault : writeFaults()) {
        SCOPED_TRACE(writeFaultName(fault));
        f.dialogs.messages.clear();
        f.dialogs.questions.clear();
        ScopedWriteFault failing(fault, f.files, 16, 0);
        EXPECT_TRUE(Form_Unload(f.ctx));
        EXPECT_TRUE(f.dialogs.questions.empty());
        EXPECT_TRUE(f.dialogs.messages.empty());

        f.text2.setText(memo + u"!");
        EXPECT_FALSE(Form_Unload(f.ctx));
        EXPECT_EQ(f.dialogs.questions.size(), 1u);
        EXPECT_EQ(dir.read("init.ini"), settings);
        f.text2.setText(memo);
    }
}

TEST_F(ShutDown, TellsTheUserWhenCharactersHadToBeReplaced) {
    start();
    f.dialogs.messages.clear();
    f.text5.setText(u"filter \U0001F600");  // CP932 has no emoji

    Form_Unload(f.ctx);

    EXPECT_EQ(f.dialogs.messages,
              std::vector<Text>{u"設定ファイル(init.ini)に保存できない文字があったため、\r\n"
                                u"その文字を「?」に置き換えて保存しました。"});
    EXPECT_NE(dir.read("init.ini").find("\"filter ?\"\r\n"), std::string::npos);
}

// An init.ini an editor saved as UTF-8 is read as such; closing writes it
// back in CP932 once its original is kept beside it, and says where.
TEST_F(ShutDown, KeepsAUtf8SettingsFileBeforeWritingItInCp932) {
    const std::string original =
        "\xEF\xBB\xBF" + toUtf8(u"\"sample.dic\",\"202612\",1\r\n\"検索語\"\r\n");
    dir.write("init.ini", original);
    start();
    EXPECT_EQ(f.text5.value, u"検索語");
    f.dialogs.messages.clear();

    Form_Unload(f.ctx);
    constexpr char Copy[] = "init.ini.utf8-20261222-093015";
    EXPECT_EQ(f.dialogs.messages,
              std::vector<Text>{u"設定ファイル(init.ini)はUTF-8で書かれていたため、"
                                u"CP932で書き直しました。元のファイルは次の名前で残しました。\r\n" +
                                dir.appDir() + fromUtf8(Copy)});
    EXPECT_EQ(dir.read(Copy), original);
    EXPECT_TRUE(
        dir.read("init.ini").starts_with("\"sample.dic\",\"202612\",1\r\n\"" + cp932(u"検索語")));

    // Written in CP932, the next closing keeps nothing more and says nothing.
    FakeForm next;
    if (Form_Load(next.ctx, dir.folderText())) Form_Shown(next.ctx);
    next.dialogs.messages.clear();
    Form_Unload(next.ctx);
    EXPECT_TRUE(next.dialogs.messages.empty());
    EXPECT_FALSE(dir.exists(std::string(Copy) + "-2"));
}

}  // namespace
}  // namespace tornelle::test
