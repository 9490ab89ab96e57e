// Site records driven through the real window: register, overwrite, load,
// filter, move, remove and rename, and what data.dat holds afterwards.
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QToolButton>

#include "started_form.h"

namespace tornelle::test {
namespace {

const Text Stamp = u"登録日2026/12/22";  // what the clear command puts in Memo

// One data.dat line as the program writes it: nine quoted items.
std::string line(TextView site, TextView id, TextView pass, TextView name, TextView memo = Stamp) {
    const Text items[] = {Text(site), Text(id), Text(pass), Text(name), u"",
                          u"",        u"",      u"",        Text(memo)};
    Text text;
    for (const Text& item : items) text += (text.empty() ? u"\"" : u",\"") + item + u"\"";
    return cp932(text + u"\r\n");
}

void fill(StartedForm& s, TextView site, TextView id, TextView pass, TextView name) {
    s.type(Site, site);
    s.type(ID, id);
    s.type(Pass, pass);
    s.type(Name, name);
}

TEST(RecordsWindow, RegisterOverwriteAndStartAgain) {
    StartedForm s;
    s.startAndShow();
    s.dialogs.messages.clear();

    fill(s, u"Alpha", u"a1", u"p1", u"山田");
    s.press("regist");
    fill(s, u"Beta", u"b1", u"p2", u"n2");
    s.press("regist");
    EXPECT_EQ(s.dialogs.messages,
              (std::vector<Text>{u"登録しました\r\n(ID=a1 / PASS=p1 / NAME=山田)",
                                 u"登録しました\r\n(ID=b1 / PASS=p2 / NAME=n2)"}));
    EXPECT_EQ(s.entries(), QStringList({"Beta", "Alpha", ""}));
    EXPECT_FALSE(s.state().Edited);
    const std::string twoSites =
        line(u"Beta", u"b1", u"p2", u"n2") + line(u"Alpha", u"a1", u"p1", u"山田");
    EXPECT_EQ(s.dir.read("data.dat"), twoSites);

    // Overwrite, answered No: nothing changes.
    fill(s, u"Alpha", u"a2", u"p3", u"n3");
    s.dialogs.answers = {false};
    s.press("regist");
    ASSERT_EQ(s.dialogs.questions.size(), 1u);
    EXPECT_EQ(s.dialogs.questions[0],
              u"サイト名が既出です。上書きしますか？\r\n\r\n"
              u"　Site:[Alpha] / ID:a1 / Pass:p1 / Name:山田\r\n"
              u"→Site:[Alpha] / ID:a2 / Pass:p3 / Name:n3");
    EXPECT_EQ(s.dir.read("data.dat"), twoSites);
    EXPECT_TRUE(s.state().Edited);

    // Answered Yes: the record changes in place; the list stays as it was.
    s.dialogs.answers = {true};
    s.press("regist");
    EXPECT_EQ(s.dialogs.messages.back(), u"更新しました\r\n(ID=a2 / PASS=p3 / NAME=n3)");
    EXPECT_EQ(s.entries(), QStringList({"Beta", "Alpha", ""}));
    const std::string overwritten =
        line(u"Beta", u"b1", u"p2", u"n2") + line(u"Alpha", u"a2", u"p3", u"n3");
    EXPECT_EQ(s.dir.read("data.dat"), overwritten);

    // A new start reads the records back; closing without a move leaves the
    // file alone.
    s.type(ID, u"edited, not registered");
    s.restart();
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_EQ(s.entries(), QStringList({"Beta", "Alpha"}));
    s.restart();
    EXPECT_EQ(s.dir.read("data.dat"), overwritten);
}

// A memo that keeps more line breaks than the replacing does turns back
// into 1001 of them, and the user is told once.
// Text committed into a box as an input method commits it.
void commit(QWidget* box, TextView text) {
    QInputMethodEvent event;
    event.setCommitString(toQt(text));
    QApplication::sendEvent(box, &event);
}

// What a Linux input method types for から (U+301C) is stored as the ～ of
// CP932; a character CP932 has no form for is refused by name.
TEST(RecordsWindow, TypedLookAlikesAreStoredAndOtherCharactersNamed) {
    StartedForm s;
    s.startAndShow();
    s.dialogs.messages.clear();
    commit(s.find<QWidget>("Text1_0"), u"10時\u301C");
    commit(s.find<QWidget>("Text1_3"), u"\u2014\u00A6");
    ASSERT_EQ(s.field(Site), u"10時\u301C");
    s.press("regist");
    EXPECT_EQ(s.dialogs.messages, std::vector<Text>{u"登録しました\r\n(ID= / PASS= / NAME=―￤)"});
    EXPECT_EQ(s.dir.read("data.dat").substr(0, 25),
              "\"10\x8E\x9E\x81\x60\",\"\",\"\",\"\x81\x5C\xFA\x55\",\"\",");
    EXPECT_EQ(s.entries().first(), QString::fromUtf16(u"10時～"));

    s.dialogs.messages.clear();
    s.type(Site, u"\U00020BB7野家");
    s.press("regist");
    EXPECT_EQ(s.dialogs.messages,
              std::vector<Text>{u"Siteに保存できない文字が含まれています。\r\n「\U00020BB7」"});
}

TEST(RecordsWindow, LoadingAMemoOfTooManyLineBreaksTellsTheUser) {
    StartedForm s;
    Text stored;
    for (int i = 0; i < 1002; ++i) stored += u"x\\n";
    s.dir.write("data.dat", line(u"Alpha", u"a1", u"p1", u"n1", stored));
    s.startAndShow();
    s.dialogs.messages.clear();

    s.clickEntry(s.list(), 0, true);
    EXPECT_EQ(s.dialogs.messages, std::vector<Text>{u"エラー！：過剰な置換が行われました"});
    Text shown;
    for (int i = 0; i < 1001; ++i) shown += u"x\r\n";
    EXPECT_EQ(s.field(Memo), shown + u"x\\n");
}

TEST(RecordsWindow, LoadAsksOnlyAfterAnEdit) {
    StartedForm s;
    s.dir.write("data.dat", line(u"Alpha", u"a1", u"p1", u"n1", u"one\\ntwo"));
    s.startAndShow();
    const int alpha = 0;

    s.clickEntry(s.list(), alpha, true);
    EXPECT_TRUE(s.dialogs.questions.empty());
    EXPECT_EQ(s.field(Pass), u"p1");
    EXPECT_EQ(s.field(Memo), u"one\r\ntwo");
    EXPECT_EQ(s.find<QPushButton>("Command1_2")->text(), "2");
    EXPECT_FALSE(s.state().Edited);

    s.click("Command1_1");  // a generated ID is an edit
    EXPECT_TRUE(s.state().Edited);
    const Text generated = s.field(ID);
    s.dialogs.answers = {false};
    s.key("List1", Qt::Key_Return);  // Enter does what a double-click does
    EXPECT_EQ(s.dialogs.questions.size(), 1u);
    EXPECT_EQ(s.field(ID), generated);

    s.dialogs.answers = {true};
    s.clickEntry(s.list(), alpha, true);
    EXPECT_EQ(s.dialogs.questions.back(),
              u"現在表示中のデータが変更されていますが読み込みますか？");
    EXPECT_EQ(s.field(ID), u"a1");
    EXPECT_FALSE(s.state().Edited);

    // "clear" empties the fields; a load then asks nothing.
    s.press("clear");
    EXPECT_EQ(s.field(ID), u"");
    EXPECT_EQ(s.field(Memo), Stamp + u"\r\n");
    EXPECT_EQ(s.find<QPushButton>("Command1_1")->text(), "0");
    const std::size_t asked = s.dialogs.questions.size();
    s.clickEntry(s.list(), alpha, true);
    EXPECT_EQ(s.dialogs.questions.size(), asked);
}

TEST(RecordsWindow, OlderFilesShowTheirCharactersAndAreSavedInTheProgramsForm) {
    // Pairs that Windows reads but writes otherwise (FA4A Ⅰ, ED40 纊, FA58 ㈱,
    // 8790 ≒), and an earlier writer's quote that was not doubled.
    StartedForm s;
    s.dir.write("data.dat",
                "\"\xFA\x4A"
                "site\",\"i\",\"p\",\"\xED\x40\xFA\x58\x87\x90\",\"\",\"\",\"\",\"\",\"m\"\r\n"
                "\"Old\",\"ab\"\",\"pw\",\"nm\",\"\",\"\",\"\",\"\",\"m\"\r\n");
    s.startAndShow();
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_EQ(s.entries(), QStringList({"Ⅰsite", "Old"}));

    s.clickEntry(s.list(), 0, true);
    EXPECT_EQ(s.field(Site), u"Ⅰsite");
    EXPECT_EQ(s.field(Name), u"纊㈱≒");
    s.clickEntry(s.list(), 1, true);
    EXPECT_EQ(s.field(ID), u"ab\"");
    EXPECT_EQ(s.field(Pass), u"pw");
    EXPECT_EQ(s.field(Name), u"nm");

    fill(s, u"New", u"n", u"q", u"x");
    s.press("regist");
    EXPECT_EQ(s.dir.read("data.dat"), line(u"New", u"n", u"q", u"x", u"m") +
                                          line(u"Ⅰsite", u"i", u"p", u"纊㈱≒", u"m") +
                                          line(u"Old", u"ab\"\"", u"pw", u"nm", u"m"));
    EXPECT_NE(
        s.dir.read("data.dat").find("\x87\x54site\",\"i\",\"p\",\"\xFA\x5C\x87\x8A\x81\xE0\""),
        std::string::npos);
}

class RecordsWindowWithThreeSites : public testing::Test {
  protected:
    void SetUp() override {
        s.dir.write("data.dat", line(u"Windows", u"w-id", u"wp", u"wn") +
                                    line(u"Linux", u"penguin", u"lp", u"ln") +
                                    line(u"Mac", u"m-id", u"mp", u"mn"));
        s.startAndShow();
    }
    void filterWith(const char* text) {
        auto* box = s.find<QLineEdit>("Text5");
        box->setText(QString::fromUtf8(text));
        s.key("Text5", Qt::Key_Return);
    }
    bool movesEnabled() {
        return s.find<QToolButton>("up")->isEnabled() && s.find<QToolButton>("down")->isEnabled();
    }
    StartedForm s;
};

TEST_F(RecordsWindowWithThreeSites, FilterAndItsUpDownRule) {
    const struct {
        const char* filter;
        bool alsoIds;
        QStringList shown;
        bool moves;
    } cases[] = {
        {"WIN", false, {"Windows"}, false},
        {"in", false, {"Windows", "Linux"}, false},
        {"PENG", false, {}, false},
        {"PENG", true, {"Linux"}, false},
        {"-ID", true, {"Windows", "Mac"}, false},
        {"", false, {"Windows", "Linux", "Mac", ""}, true},
    };
    for (const auto& c : cases) {
        s.find<QCheckBox>("Check1")->setChecked(c.alsoIds);
        filterWith(c.filter);
        EXPECT_EQ(s.entries(), c.shown) << c.filter;
        EXPECT_EQ(movesEnabled(), c.moves) << c.filter;
    }

    // Typing alone filters nothing; "絞込" does, "クリア" empties the box.
    s.find<QCheckBox>("Check1")->setChecked(false);
    QTest::keyClicks(s.find<QLineEdit>("Text5"), "mac");
    EXPECT_EQ(s.entries().size(), 4);
    s.click("Command4_0");
    EXPECT_EQ(s.entries(), QStringList({"Mac"}));
    EXPECT_FALSE(movesEnabled());
    s.click("Command4_1");
    EXPECT_EQ(s.find<QLineEdit>("Text5")->text(), "");
    EXPECT_EQ(s.entries(), QStringList({"Windows", "Linux", "Mac", ""}));
    EXPECT_TRUE(movesEnabled());
}

TEST_F(RecordsWindowWithThreeSites, MovesRemoveRenameAndTheSavedOrder) {
    // The first move after the start-up fill rebuilds the list in full.
    s.selectEntry(0);
    s.key("List1", Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(s.entries(), QStringList({"Linux", "Windows", "Mac", ""}));
    EXPECT_EQ(s.selectedEntry(), 1);  // the key's own effect follows the site
    EXPECT_TRUE(s.state().OrderChanged);

    // Ctrl+Shift and plain arrows only move the selection.
    s.key("List1", Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
    s.key("List1", Qt::Key_Down);
    EXPECT_EQ(s.entries(), QStringList({"Linux", "Windows", "Mac", ""}));

    s.selectEntry(2);
    s.press("up");
    EXPECT_EQ(s.entries(), QStringList({"Linux", "Mac", "Windows", ""}));
    EXPECT_EQ(s.selectedEntry(), 1);

    // Delete removes after the question.
    s.selectEntry(0);
    s.dialogs.answers = {true};
    s.key("List1", Qt::Key_Delete);
    EXPECT_EQ(s.dialogs.questions.back(),
              u"本当に[Linux]を削除しますか？\r\n(ID=penguin / PASS=lp / NAME=ln)");
    EXPECT_EQ(s.entries(), QStringList({"---Removed---", "Mac", "Windows", ""}));
    EXPECT_FALSE(s.state().OrderChanged);  // the removal wrote the new order
    const std::string afterRemove =
        line(u"Mac", u"m-id", u"mp", u"mn") + line(u"Windows", u"w-id", u"wp", u"wn");
    EXPECT_EQ(s.dir.read("data.dat"), afterRemove);

    // F2 renames with the record shown in the prompt.
    s.selectEntry(2);
    s.dialogs.inputs = {u"Windows11"};
    s.key("List1", Qt::Key_F2);
    EXPECT_EQ(s.dialogs.prompts.back(),
              u"新しい名前を入力してください。\r\n[ID]w-id\r\n[PASS]wp\r\n[NAME]wn");
    EXPECT_EQ(s.dialogs.defaults.back(), u"Windows");
    EXPECT_EQ(s.dialogs.messages.back(), u"名前を変更しました");
    EXPECT_EQ(s.entries(), QStringList({"---Removed---", "Mac", "Windows11", ""}));

    // A move still waiting at closing is written then.
    s.selectEntry(1);
    s.press("down");
    EXPECT_TRUE(s.state().OrderChanged);
    s.restart();
    EXPECT_EQ(s.entries(), QStringList({"Windows11", "Mac"}));
    EXPECT_EQ(s.dir.read("data.dat"),
              line(u"Windows11", u"w-id", u"wp", u"wn") + line(u"Mac", u"m-id", u"mp", u"mn"));
}

TEST_F(RecordsWindowWithThreeSites, ShiftArrowInAFilteredListMovesNothing) {
    filterWith("i");
    ASSERT_EQ(s.entries(), QStringList({"Windows", "Linux"}));
    s.selectEntry(0);
    s.key("List1", Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(s.entries(), QStringList({"Windows", "Linux"}));
    EXPECT_EQ(s.selectedEntry(), 1);
    EXPECT_FALSE(s.state().OrderChanged);
}

}  // namespace
}  // namespace tornelle::test
