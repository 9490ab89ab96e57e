#include "records/site_ops.h"

#include "records/site_list.h"
#include "records/site_table.h"
#include "records_fixture.h"
#include "support/write_fault.h"

namespace tornelle::test {
namespace {

const std::string Stored = "\"S\",\"i\",\"p\",\"n\",\"e\",\"b\",\"a\\nb\",\"090\",\"m\\n\\nz\"\r\n";

struct ConfirmCase {
    const char* name;
    bool edited;
    std::deque<bool> answers = {};
    std::size_t questions;
    bool loads;
};
void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfirmedLoadTest : public RecordsTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmedLoadTest, AsksOnlyWhenEditedAndLoadsUnescaped) {
    const ConfirmCase& c = GetParam();
    writeData(Stored);
    Data_Load(f.state, f.list1, f.dialogs);
    // As the window does: every change of a field box sets Edited.
    f.onFieldChange([this](int) { f.state.Edited = true; });
    fillBoxes({u"typed"});
    f.state.Edited = c.edited;
    f.dialogs.answers = c.answers;
    f.list1.select(0);

    confirmAndLoad(ctx());

    ASSERT_EQ(f.dialogs.questions.size(), c.questions);
    if (c.questions) {
        EXPECT_EQ(f.dialogs.questions[0],
                  u"現在表示中のデータが変更されていますが読み込みますか？");
    }
    if (c.loads) {
        const std::vector<Text> shown{u"S", u"i",      u"p",   u"n",         u"e",
                                      u"b", u"a\r\nb", u"090", u"m\r\n\r\nz"};
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(f.text1[i].value, shown[i]) << i;
        EXPECT_FALSE(f.state.Edited);
        EXPECT_EQ(cellText(f.state.SiteData[0].field[Add]),
                  u"a\\nb");  // the table keeps the stored form
    } else {
        EXPECT_EQ(f.text1[0].value, u"typed");
        EXPECT_TRUE(f.state.Edited);
    }
    EXPECT_TRUE(f.dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmedLoadTest,
    ::testing::Values(
        ConfirmCase{.name = "NotEdited", .edited = false, .questions = 0, .loads = true},
        ConfirmCase{
            .name = "EditedYes", .edited = true, .answers = {true}, .questions = 1, .loads = true},
        ConfirmCase{.name = "EditedNo",
                    .edited = true,
                    .answers = {false},
                    .questions = 1,
                    .loads = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, LoadOfARemovedEntrySaysSoAndOfTheTrailingBlankEmptiesTheBoxes) {
    start({"A"});
    ListRef(ctx(), Text());
    fillBoxes({u"x", u"x", u"x", u"x", u"x", u"x", u"x", u"x", u"x"});
    f.state.Edited = true;

    f.list1.items[0] = Text(RemovedMark);
    f.list1.select(0);
    Load_Item(ctx());
    EXPECT_EQ(f.dialogs.messages, (std::vector<Text>{u"削除済みです。"}));
    EXPECT_EQ(f.text1[0].value, u"x");
    EXPECT_TRUE(f.state.Edited);

    f.list1.select(1);
    Load_Item(ctx());
    for (const FakeTextBox& box : f.text1) EXPECT_EQ(box.value, u"");
    EXPECT_FALSE(f.state.Edited);
}

TEST_F(RecordsTest, LoadTakesTheLastRowWithTheEntrysSite) {
    writeData("\"B\",\"first\",,,,,,,\r\n\"B\",\"second\",,,,,,,\r\n");
    Data_Load(f.state, f.list1, f.dialogs);
    f.list1.select(0);
    Load_Item(ctx());
    EXPECT_EQ(f.text1[ID].value, u"second");
}

TEST_F(RecordsTest, RemoveAsksWithTheLoginAndRewritesTheFile) {
    start({"A", "B", "C"});
    f.state.SiteData[1].field[Memo] = Text(u"memo");
    f.list1.select(1);
    f.state.OrderChanged = true;

    f.dialogs.answers = {false};
    Remove_Item(ctx());
    EXPECT_EQ(f.dialogs.questions.back(),
              u"本当に[B]を削除しますか？\r\n(ID=B-id / PASS=B-pw / NAME=B-nm)");
    EXPECT_EQ(data(), recordLines({"A", "B", "C"}));
    EXPECT_EQ(siteOf(f.state, 1), u"B");

    f.dialogs.answers = {true};
    Remove_Item(ctx());
    EXPECT_EQ(data(), recordLines({"A", "C"}));
    EXPECT_EQ(list(), (std::vector<Text>{u"A", u"---Removed---", u"C"}));
    EXPECT_FALSE(f.state.OrderChanged);
    EXPECT_EQ(f.state.DataCount, 3);
    EXPECT_EQ(cellText(f.state.SiteData[1].field[Memo]), u"memo");  // a hole keeps Num and Memo
    EXPECT_TRUE(f.dialogs.messages.empty());

    // The entry now matches no row: nothing is asked or removed.
    Remove_Item(ctx());
    EXPECT_EQ(f.dialogs.questions.size(), 2u);

    f.list1.select(-1);
    Remove_Item(ctx());
    EXPECT_EQ(f.dialogs.messages, (std::vector<Text>{u"削除するサイトを選択してください"}));
}

TEST_F(RecordsTest, FailedRemovalRewriteKeepsTheFileAndTheEntryAndLeavesOrderChanged) {
    struct Case {
        bool cannotOpen;
        Text message;
    };
    // A folder gone looks to the program like a file deleted.
    const Text gone = u"\r\nファイルは他のプログラムによって削除されたままです。\r\n";
    const Text unchanged = u"\r\nファイルは前回保存した内容のままです。\r\n";
    const Case cases[] = {
        {true, u"予期せぬエラー" + gone + Text(NoCopy)},
        {false, u"データファイルの保存に失敗しました。" + unchanged + Text(NoCopy)}};
    for (const WriteFault fault : writeFaults()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(writeFaultName(fault));
            FakeForm form;
            form.state.AppDir = dir.appDir();
            writeData(recordLines({"A", "B", "C"}));
            Data_Load(form.state, form.list1, form.dialogs);
            if (c.cannotOpen) form.state.AppDir += u"no-such-folder/";
            form.list1.select(1);
            form.dialogs.answers = {true};
            {
                std::optional<ScopedWriteFault> failing;
                if (!c.cannotOpen) failing.emplace(fault, form.files, 10, 0);
                Remove_Item(form.ctx);
            }
            EXPECT_EQ(data(), recordLines({"A", "B", "C"}));
            EXPECT_EQ(form.list1.items[1], u"B");
            EXPECT_EQ(siteOf(form.state, 1), u"");
            EXPECT_TRUE(form.state.OrderChanged);
            EXPECT_EQ(form.dialogs.messages, std::vector<Text>{c.message});
        }
    }
}

struct RenameCase {
    const char* name;
    int selection;
    std::deque<Text> inputs = {};
    std::vector<Text> messages;
    std::vector<Text> listAfter;
    std::string fileAfter;
};
void PrintTo(const RenameCase& c, std::ostream* os) {
    *os << c.name;
}

class RenameTest : public RecordsTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, RefusesOrRenamesAndSaves) {
    const RenameCase& c = GetParam();
    start({"A", "B"});
    f.list1.select(c.selection);
    f.dialogs.inputs = c.inputs;

    Rename_Item(ctx());

    EXPECT_EQ(f.dialogs.messages, c.messages);
    EXPECT_EQ(list(), c.listAfter);
    EXPECT_EQ(data(), c.fileAfter);
    if (!c.inputs.empty()) {
        ASSERT_EQ(f.dialogs.prompts.size(), 1u);
        EXPECT_EQ(f.dialogs.prompts[0],
                  u"新しい名前を入力してください。\r\n[ID]B-id\r\n[PASS]B-pw\r\n[NAME]B-nm");
        EXPECT_EQ(f.dialogs.defaults[0], u"B");
    }
}

const std::vector<Text> AB{u"A", u"B"};
const std::string FileAB = recordLines({"A", "B"});

INSTANTIATE_TEST_SUITE_P(
    Answers, RenameTest,
    ::testing::Values(
        RenameCase{.name = "NoSelection",
                   .selection = -1,
                   .messages = {u"サイトを指定してください"},
                   .listAfter = AB,
                   .fileAfter = FileAB},
        RenameCase{.name = "Cancelled",
                   .selection = 1,
                   .inputs = {u""},
                   .messages = {},
                   .listAfter = AB,
                   .fileAfter = FileAB},
        RenameCase{.name = "Unchanged",
                   .selection = 1,
                   .inputs = {u"B"},
                   .messages = {},
                   .listAfter = AB,
                   .fileAfter = FileAB},
        RenameCase{.name = "RemovedMark",
                   .selection = 1,
                   .inputs = {u"---Removed---"},
                   .messages = {u"その名前はつかえません"},
                   .listAfter = AB,
                   .fileAfter = FileAB},
        RenameCase{.name = "Taken",
                   .selection = 1,
                   .inputs = {u"A"},
                   .messages = {u"同じ名前がすでに存在します。"},
                   .listAfter = AB,
                   .fileAfter = FileAB},
        RenameCase{.name = "NotInCp932",
                   .selection = 1,
                   .inputs = {u"B\uD55C"},
                   .messages = {u"Siteに保存できない文字が含まれています。\r\n「\uD55C」"},
                   .listAfter = AB,
                   .fileAfter = FileAB},
        RenameCase{.name = "OtherLetterCase",
                   .selection = 1,
                   .inputs = {u"a"},
                   .messages = {u"名前を変更しました"},
                   .listAfter = {u"A", u"a"},
                   .fileAfter = recordLine("A") +
                                "\"a\",\"B-id\",\"B-pw\",\"B-nm\",\"\",\"\",\"\",\"\",\"\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, RenameOfARemovedEntryOrAnEmptyListAsksNothing) {
    Rename_Item(ctx());
    EXPECT_TRUE(f.dialogs.messages.empty());

    start({"A"});
    f.list1.items[0] = Text(RemovedMark);
    f.list1.select(0);
    Rename_Item(ctx());
    EXPECT_EQ(f.dialogs.messages, (std::vector<Text>{u"すでに削除されています"}));
    EXPECT_TRUE(f.dialogs.prompts.empty());
}

}  // namespace
}  // namespace tornelle::test
