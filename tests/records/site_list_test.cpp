#include "records/site_list.h"

#include <functional>

#include "records/site_ops.h"
#include "records/site_table.h"
#include "records_fixture.h"

namespace tornelle::test {
namespace {

const std::string WindowsLinux =
    "\"Windows\",\"u1\",\"p1\",\"Bill\",\"\",\"\",\"\",\"\",\"\"\r\n"
    "\"Linux\",\"tux\",\"Penguin\",\"linus\",\"\",\"\",\"\",\"\",\"\"\r\n";

TEST_F(RecordsTest, FilterComparesInUpperCaseAndWithCheck1AlsoTheLogin) {
    struct Case {
        Text filter;
        bool check1;
        std::vector<Text> listed;
    };
    const Case cases[] = {
        {u"dows", false, {u"Windows"}},
        {u"WIN", false, {u"Windows"}},
        {u"in", false, {u"Windows", u"Linux"}},
        {u"peng", false, {}},
        {u"peng", true, {u"Linux"}},                // Pass
        {u"TUX", true, {u"Linux"}},                 // ID
        {u"bill", true, {u"Windows"}},              // Name
        {u"", false, {u"Windows", u"Linux", u""}},  // full rebuild
    };
    writeData(WindowsLinux);
    Data_Load(f.state, f.list1, f.dialogs);
    for (const Case& c : cases) {
        f.check1.checked = c.check1;
        f.list1.select(0);
        ListRef(ctx(), c.filter);
        EXPECT_EQ(list(), c.listed) << toUtf8(c.filter) << " check1=" << c.check1;
        EXPECT_EQ(f.list1.sel, -1);
    }
}

// The trailing slot and the blank entry of a fully rebuilt list of A, B, C.
struct BlankEntryCase {
    const char* name;
    int selection;
    std::function<void(SiteContext)> act;
    std::deque<bool> answers = {};
    std::deque<Text> inputs = {};
    std::vector<Text> listAfter;
    std::vector<Text> questions;
    std::string savedAfter;
};
void PrintTo(const BlankEntryCase& c, std::ostream* os) {
    *os << c.name;
}

class BlankEntryTest : public RecordsTest, public ::testing::WithParamInterface<BlankEntryCase> {};

TEST_P(BlankEntryTest, KeepsTableListAndFileInStep) {
    const BlankEntryCase& c = GetParam();
    start({"A", "B", "C"});
    ListRef(ctx(), Text());
    ASSERT_EQ(list(), (std::vector<Text>{u"A", u"B", u"C", u""}));
    f.list1.select(c.selection);
    f.dialogs.answers = c.answers;
    f.dialogs.inputs = c.inputs;

    c.act(ctx());

    EXPECT_EQ(list(), c.listAfter);
    EXPECT_EQ(f.dialogs.questions, c.questions);
    EXPECT_EQ(f.state.DataCount, 3);
    ASSERT_TRUE(Ok_Item(ctx()));
    EXPECT_EQ(data(), c.savedAfter);
}

const auto MoveSelectedUp = [](SiteContext ctx) {
    ListMOV(ctx, ctx.form.List1->selected(), MoveUp, FromToolbar);
};
const auto MoveSelectedDown = [](SiteContext ctx) {
    ListMOV(ctx, ctx.form.List1->selected(), MoveDown, FromToolbar);
};
const std::vector<Text> RecordMovedIntoTheSlot{u"A", u"B", u"---Removed---", u"C"};

INSTANTIATE_TEST_SUITE_P(
    Cases, BlankEntryTest,
    ::testing::Values(
        BlankEntryCase{.name = "MoveLastRecordDown",
                       .selection = 2,
                       .act = MoveSelectedDown,
                       .listAfter = RecordMovedIntoTheSlot,
                       .questions = {},
                       .savedAfter = recordLines({"A", "B", "C"})},
        BlankEntryCase{.name = "MoveBlankEntryUp",
                       .selection = 3,
                       .act = MoveSelectedUp,
                       .listAfter = RecordMovedIntoTheSlot,
                       .questions = {},
                       .savedAfter = recordLines({"A", "B", "C"})},
        BlankEntryCase{.name = "RenameBlankEntry",
                       .selection = 3,
                       .act = Rename_Item,
                       .inputs = {u"D"},
                       .listAfter = {u"A", u"B", u"C", u"D"},
                       .questions = {},
                       .savedAfter = recordLines({"A", "B", "C"}) + "\"D\",,,,,,,,\r\n"},
        BlankEntryCase{.name = "RemoveBlankEntry",
                       .selection = 3,
                       .act = Remove_Item,
                       .answers = {true},
                       .listAfter = {u"A", u"B", u"C", u"---Removed---"},
                       .questions = {u"本当に[]を削除しますか？\r\n(ID= / PASS= / NAME=)"},
                       .savedAfter = recordLines({"A", "B", "C"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, MovedRecordInTheTrailingSlotIsStillFoundAndMovesBack) {
    start({"A", "B"});
    ListRef(ctx(), Text());
    f.list1.select(1);
    ListMOV(ctx(), 1, MoveDown, FromToolbar);
    EXPECT_EQ(siteOf(f.state, 2), u"B");
    EXPECT_EQ(findSiteRow(f.state, u"B"), 2);
    EXPECT_EQ(f.list1.sel, 2);

    ListMOV(ctx(), 2, MoveUp, FromToolbar);
    EXPECT_EQ(list(), (std::vector<Text>{u"A", u"B", u"---Removed---"}));
    EXPECT_EQ(findSiteRow(f.state, u""), 2);
}

TEST_F(RecordsTest, FirstMoveAfterTheStartUpFillRebuildsTheList) {
    start({"A", "B", "C"});
    f.list1.select(2);
    ListMOV(ctx(), 2, MoveDown, FromToolbar);  // the last record cannot go down yet
    EXPECT_EQ(list(), (std::vector<Text>{u"A", u"B", u"C"}));
    EXPECT_FALSE(f.state.OrderChanged);

    f.list1.select(1);
    ListMOV(ctx(), 1, MoveDown, FromKeys);
    EXPECT_EQ(list(), (std::vector<Text>{u"A", u"C", u"B", u""}));
    EXPECT_EQ(f.list1.sel, 1);  // the list's own arrow handling moves on to the site
    EXPECT_EQ(siteOf(f.state, 1), u"C");
    EXPECT_EQ(siteOf(f.state, 2), u"B");
    EXPECT_TRUE(f.state.OrderChanged);
    EXPECT_EQ(data(), recordLines({"A", "B", "C"}));  // a move alone writes nothing
}

TEST_F(RecordsTest, FilterListingEveryRecordAllowsAMoveThatRebuildsInFull) {
    start({"A1", "A2", "B"});
    f.text5.setText(u"a");
    ListRef(ctx(), f.text5.value);
    ASSERT_EQ(list(), (std::vector<Text>{u"A1", u"A2"}));
    EXPECT_FALSE(movesAllowed(ctx()));
    f.list1.select(0);
    ListMOV(ctx(), 0, MoveDown, FromToolbar);  // positions say nothing about rows here
    EXPECT_EQ(list(), (std::vector<Text>{u"A1", u"A2"}));
    EXPECT_EQ(siteOf(f.state, 0), u"A1");

    // Every login holds "-id": the filter lists all DataCount records.
    f.text5.setText(u"-ID");
    f.check1.checked = true;
    ListRef(ctx(), f.text5.value);
    ASSERT_EQ(list(), (std::vector<Text>{u"A1", u"A2", u"B"}));
    EXPECT_TRUE(movesAllowed(ctx()));
    f.list1.select(0);
    ListMOV(ctx(), 0, MoveDown, FromToolbar);
    EXPECT_EQ(list(), (std::vector<Text>{u"A2", u"A1", u"B", u""}));
    EXPECT_EQ(f.list1.sel, 1);
    EXPECT_EQ(f.text5.value, u"-ID");
}

TEST_F(RecordsTest, MoveGuardsChangeNothing) {
    struct Case {
        int selection, ind;
        MoveDirection vec;
    };
    const Case cases[] = {
        {0, 0, MoveUp},                         // top entry up
        {3, 3, MoveDown},                       // last entry down
        {-1, 1, MoveDown},                      // nothing selected
        {1, -1, MoveUp},                        // no position
        {1, 1, static_cast<MoveDirection>(2)},  // no direction
    };
    start({"A", "B", "C"});
    ListRef(ctx(), Text());
    for (const Case& c : cases) {
        f.list1.select(c.selection);
        ListMOV(ctx(), c.ind, c.vec, FromToolbar);
        EXPECT_EQ(list(), (std::vector<Text>{u"A", u"B", u"C", u""})) << c.ind << "," << c.vec;
        EXPECT_EQ(siteOf(f.state, 0), u"A");
        EXPECT_FALSE(f.state.OrderChanged);
    }

    f.list1.clear();
    f.list1.add(u"A");
    f.list1.select(0);
    ListMOV(ctx(), 0, MoveDown, FromToolbar);  // a list of one entry
    EXPECT_EQ(siteOf(f.state, 1), u"B");
    EXPECT_FALSE(f.state.OrderChanged);
}

}  // namespace
}  // namespace tornelle::test
