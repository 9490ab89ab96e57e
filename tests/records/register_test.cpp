#include "records/register.h"

#include "records/site_list.h"
#include "records/site_table.h"
#include "records_fixture.h"
#include "support/write_fault.h"

namespace tornelle::test {
namespace {

// "x" and `count` more lines of "x", joined by `lineBreak`.
Text manyLines(int count, TextView lineBreak = CRLF) {
    Text text = u"x";
    for (int i = 0; i < count; ++i) text += Text(lineBreak) + u"x";
    return text;
}

TEST(StoredFormTest, DropsTrailingPairsAndEscapesInnerOnes) {
    struct Case {
        Text box, stored;
    };
    const Case cases[] = {
        {u"a\r\nb\r\n\r\n", u"a\\nb"},
        {u"登録日2026/12/22\r\n", u"登録日2026/12/22"},
        {u"", u""},
        {u"\r\n\r\n", u""},
        {u"a\nb\r", u"a\nb\r"},  // lone LF and CR stay
        {u"a\\nb", u"a\\nb"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        EXPECT_EQ(storedForm(c.box, dialogs), c.stored) << toUtf8(c.box);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(RecordsTest, NewSiteGoesFirstWithTheFullListWhateverTheFilter) {
    start({"Alpha", "Beta"});
    f.text5.setText(u"alp");
    ListRef(ctx(), f.text5.value);
    ASSERT_EQ(list(), (std::vector<Text>{u"Alpha"}));
    const std::vector<Text> boxes{u"New", u"nid",  u"npw", u"nnm", u"e", u"b", u"a\r\nb\r\n\r\n",
                                  u"090", u"m\r\n"};
    fillBoxes(boxes);
    f.state.Edited = true;
    f.state.OrderChanged = true;

    Regist_Item(ctx());

    EXPECT_EQ(list(), (std::vector<Text>{u"New", u"Alpha", u"Beta", u""}));
    EXPECT_EQ(f.list1.sel, -1);
    EXPECT_EQ(f.text5.value, u"alp");
    EXPECT_EQ(f.state.DataCount, 3);
    EXPECT_FALSE(f.state.Edited);
    EXPECT_FALSE(f.state.OrderChanged);
    EXPECT_TRUE(f.dialogs.questions.empty());
    EXPECT_EQ(f.dialogs.messages,
              (std::vector<Text>{u"登録しました\r\n(ID=nid / PASS=npw / NAME=nnm)"}));
    EXPECT_EQ(data(), "\"New\",\"nid\",\"npw\",\"nnm\",\"e\",\"b\",\"a\\nb\",\"090\",\"m\"\r\n" +
                          recordLines({"Alpha", "Beta"}));
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(f.text1[i].value, boxes[i]);
}

struct OverwriteCase {
    const char* name;
    std::string file;
    std::deque<bool> answers;
    std::size_t questions;
    std::string fileAfter;
    std::vector<Text> messages;
};
void PrintTo(const OverwriteCase& c, std::ostream* os) {
    *os << c.name;
}

class OverwriteTest : public RecordsTest, public ::testing::WithParamInterface<OverwriteCase> {};

const std::string Twins =
    "\"B\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
    "\"B\",\"2\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
const std::string NewB = "\"B\",\"x\",\"y\",\"z\",\"\",\"\",\"\",\"\",\"\"\r\n";
const Text Updated = u"更新しました\r\n(ID=x / PASS=y / NAME=z)";

TEST_P(OverwriteTest, AsksPerMatchingRowAndOnlyYesGoesOn) {
    const OverwriteCase& c = GetParam();
    writeData(c.file);
    Data_Load(f.state, f.list1, f.dialogs);
    const std::vector<Text> listBefore = list();
    f.dialogs.answers = c.answers;
    fillBoxes({u"B", u"x", u"y", u"z"});
    f.state.Edited = true;

    Regist_Item(ctx());

    ASSERT_EQ(f.dialogs.questions.size(), c.questions);
    EXPECT_EQ(data(), c.fileAfter);
    EXPECT_EQ(f.dialogs.messages, c.messages);
    EXPECT_EQ(list(), listBefore);
    EXPECT_EQ(f.state.DataCount, static_cast<int>(listBefore.size()));
    EXPECT_EQ(f.state.Edited, c.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OverwriteTest,
    ::testing::Values(OverwriteCase{.name = "Yes",
                                    .file = recordLines({"A", "B"}),
                                    .answers = {true},
                                    .questions = 1,
                                    .fileAfter = recordLine("A") + NewB,
                                    .messages = {Updated}},
                      OverwriteCase{.name = "No",
                                    .file = recordLines({"A", "B"}),
                                    .answers = {false},
                                    .questions = 1,
                                    .fileAfter = recordLines({"A", "B"}),
                                    .messages = {}},
                      OverwriteCase{.name = "TwinsYesThenNo",
                                    .file = Twins,
                                    .answers = {true, false},
                                    .questions = 2,
                                    .fileAfter = Twins,
                                    .messages = {}},
                      OverwriteCase{.name = "TwinsYesYesTakesTheLast",
                                    .file = Twins,
                                    .answers = {true, true},
                                    .questions = 2,
                                    .fileAfter = Twins.substr(0, Twins.size() / 2) + NewB,
                                    .messages = {Updated}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, OverwriteQuestionShowsOldAndNewValues) {
    start({"A", "B"});
    fillBoxes({u"B", u"x", u"y", u"z"});
    Regist_Item(ctx());
    ASSERT_EQ(f.dialogs.questions.size(), 1u);
    EXPECT_EQ(f.dialogs.questions[0],
              u"サイト名が既出です。上書きしますか？\r\n\r\n"
              u"\u3000Site:[B] / ID:B-id / Pass:B-pw / Name:B-nm\r\n"
              u"\u2192Site:[B] / ID:x / Pass:y / Name:z");
}

// A typed 〜 is the ～ that data.dat will give back: the table holds that,
// and a site written with either is the same site.
TEST_F(RecordsTest, LookAlikesAreRegisteredAsWhatTheFileGivesBack) {
    writeData("\"A\x81\x60\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    Data_Load(f.state, f.list1, f.dialogs);
    f.dialogs.messages.clear();
    fillBoxes({u"A\u301C", u"10\u301C12\u2212"});
    f.dialogs.answers = {true};
    Regist_Item(ctx());
    EXPECT_EQ(f.dialogs.questions.size(), 1u);
    EXPECT_EQ(list(), std::vector<Text>{u"A\uFF5E"});
    EXPECT_EQ(cellText(f.state.SiteData[0].field[ID]), u"10\uFF5E12\uFF0D");
    EXPECT_EQ(data(),
              "\"A\x81\x60\",\"10\x81\x60"
              "12\x81\x7C\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
}

struct RefusalCase {
    const char* name;
    int records;
    std::vector<Text> boxes;
    Text message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusalTest : public RecordsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShowsWhyAndChangesNothing) {
    const RefusalCase& c = GetParam();
    start(numberedSites(c.records));
    const std::string fileBefore = data();
    const std::vector<Text> listBefore = list();
    fillBoxes(c.boxes);
    f.state.Edited = true;

    Regist_Item(ctx());

    EXPECT_EQ(f.dialogs.messages, (std::vector<Text>{c.message}));
    EXPECT_TRUE(f.dialogs.questions.empty());
    EXPECT_EQ(data(), fileBefore);
    EXPECT_EQ(list(), listBefore);
    EXPECT_EQ(f.state.DataCount, c.records);
    EXPECT_EQ(siteOf(f.state, 0), u"s1");
    EXPECT_TRUE(f.state.Edited);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(
        RefusalCase{.name = "EmptySite",
                    .records = 2,
                    .boxes = {u"", u"id"},
                    .message = u"サイト名は必ず入力してください。"},
        RefusalCase{.name = "RemovedMark",
                    .records = 2,
                    .boxes = {u"---Removed---"},
                    .message = u"その名前は使えません。"},
        RefusalCase{.name = "FullForNewSite",
                    .records = 501,
                    .boxes = {u"new"},
                    .message = u"データをこれ以上登録できません。"},
        RefusalCase{.name = "FullForOverwrite",
                    .records = 501,
                    .boxes = {u"s1"},
                    .message = u"データをこれ以上登録できません。"},
        RefusalCase{.name = "PassNotInCp932",
                    .records = 2,
                    .boxes = {u"new", u"id", u"p\U0001F600w"},
                    .message = u"Passに保存できない文字が含まれています。\r\n「\U0001F600」"},
        RefusalCase{.name = "OverwriteWithNameNotInCp932",
                    .records = 2,
                    .boxes = {u"s2", u"id", u"pw", u"\uD55C"},
                    .message = u"Nameに保存できない文字が含まれています。\r\n「\uD55C」"},
        // Each character once, in order; one that shows nothing by its code.
        RefusalCase{.name = "MemoCharactersNamed",
                    .records = 2,
                    .boxes = {u"new", u"", u"", u"", u"", u"", u"", u"",
                              u"\U00020BB7\u00E9\u200B\U00020BB7〜"},
                    .message = u"Memoに保存できない文字が含まれています。\r\n"
                               u"「\U00020BB7」「\u00E9」「U+200B」"},
        RefusalCase{
            .name = "MemoWithTooManyLineBreaks",
            .records = 2,
            .boxes = {u"new", u"", u"", u"", u"", u"", u"", u"", manyLines(1001)},
            .message =
                u"Memoの改行が多すぎるため登録できません。\r\n改行は1000個までにしてください。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, The501stRowIsTheLastThatCanBeRegistered) {
    start(numberedSites(500));
    fillBoxes({u"new", u"", u"", u"", u"", u"", manyLines(1000) + u"\r\n"});
    Regist_Item(ctx());
    EXPECT_EQ(f.state.DataCount, 501);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0], u"登録しました\r\n(ID= / PASS= / NAME=)");
    EXPECT_EQ(cellText(f.state.SiteData[0].field[Add]), manyLines(1000, u"\\n"));
    EXPECT_EQ(data().substr(0, 7), "\"new\",\"");
    EXPECT_EQ(list().size(), 502u);

    Regist_Item(ctx());
    EXPECT_EQ(f.dialogs.messages.back(), u"データをこれ以上登録できません。");
    EXPECT_EQ(f.state.DataCount, 501);
}

TEST_F(RecordsTest, RegistrationGoesOnInMemoryWhenDataDatCannotBeReached) {
    start({"A"});
    f.state.AppDir = dir.appDir() + u"no-such-folder/";
    fillBoxes({u"N", u"i", u"p", u"n"});
    Regist_Item(ctx());

    EXPECT_EQ(f.state.DataCount, 2);
    EXPECT_EQ(siteOf(f.state, 0), u"N");
    EXPECT_EQ(siteOf(f.state, 1), u"A");
    EXPECT_EQ(siteOf(f.state, 2), u"");
    EXPECT_EQ(list(), (std::vector<Text>{u"N", u"A", u""}));
    EXPECT_TRUE(f.state.OrderChanged);  // so that the shut-down tries again
    // One message, and no report of success.
    EXPECT_EQ(f.dialogs.messages,
              std::vector<Text>{u"データファイルが開けませんでした。\r\n"
                                u"ファイルは他のプログラムによって削除されたままです。\r\n" +
                                Text(NoCopy) + u"\r\n(ID=i / PASS=p / NAME=n)"});
}

// The line's write goes through, the whole table's does not (a limit the
// longer file passes, or every write after the first).
TEST_F(RecordsTest, NewRecordIsAppendedBeforeTheSaveThatMayFail) {
    for (const WriteFault fault : writeFaults()) {
        SCOPED_TRACE(writeFaultName(fault));
        FakeForm form;
        form.state.AppDir = dir.appDir();
        writeData(recordLines({"A"}));
        Data_Load(form.state, form.list1, form.dialogs);
        form.dialogs.messages.clear();
        // A change that has not reached the file yet makes the full save much
        // larger than the file with one more line.
        form.state.SiteData[0].field[Memo] = Text(400, u'm');
        form.text1[Site].setText(u"N");
        const std::string appended = "\"N\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        {
            ScopedWriteFault failing(fault, form.files, recordLine("A").size() + appended.size(),
                                     1);
            Regist_Item(form.ctx);
        }
        EXPECT_EQ(data(), recordLine("A") + appended);
        EXPECT_TRUE(form.state.OrderChanged);
        EXPECT_EQ(
            form.dialogs.messages,
            std::vector<Text>{
                u"データファイルの保存に失敗しました。\r\n"
                u"ファイルは前回保存した内容の末尾に、新しいデータの1行を加えたものです。\r\n" +
                Text(NoCopy) + u"\r\n(ID= / PASS= / NAME=)"});
    }
}

}  // namespace
}  // namespace tornelle::test
