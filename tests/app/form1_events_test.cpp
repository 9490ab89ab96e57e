#include "app/form1_events.h"

#include <regex>

#include "app_fixture.h"

namespace tornelle::test {
namespace {

using Items = std::vector<Text>;
const Items StartList{u"Alpha", u"Beta", u"Gamma"};

// Dispatch on the site list: what the list, its selection and the Site
// field show afterwards.
struct ListCase {
    const char* what;
    int select;
    std::deque<bool> answers = {};
    std::deque<Text> inputs = {};
    Items items;
    int selected;
    Text siteField;
};

// Runs one list case on a fresh start with the three sites.
template <typename Act>
void runListCase(const ListCase& c, Act act) {
    SCOPED_TRACE(c.what);
    App a;
    a.startWithSites({"Alpha", "Beta", "Gamma"});
    a.f.list1.select(c.select);
    a.f.dialogs.answers = c.answers;
    a.f.dialogs.inputs = c.inputs;
    act(a.f.ctx);
    EXPECT_EQ(a.f.list1.items, c.items);
    EXPECT_EQ(a.f.list1.selected(), c.selected);
    EXPECT_EQ(a.f.text1[Site].text(), c.siteField);
    EXPECT_EQ(a.f.setupShown, 0);
}

class Handlers : public AppTest {
  protected:
    void SetUp() override { startWithSites({"Alpha", "Beta", "Gamma"}); }
};

struct ToolbarCase {
    const char* key;
    ListCase c;
};

TEST(Toolbar, DispatchesOnTheExactKey) {
    const Items moved{u"Beta", u"Alpha", u"Gamma", u""};
    // clang-format off
    const ToolbarCase cases[] = {
        // key      what                              select answers inputs      items                                   selected siteField
        {"up",     {"moves the selected site up",      1,    {},     {},         moved,                                  0,       u""}},
        {"down",   {"moves the selected site down",    0,    {},     {},         moved,                                  1,       u""}},
        {"up",     {"nothing selected moves nothing", -1,    {},     {},         StartList,                              -1,      u""}},
        {"remove", {"removes after Yes",               1,    {true}, {},         {u"Alpha", u"---Removed---", u"Gamma"}, 1,       u""}},
        {"rename", {"renames",                         1,    {},     {u"Delta"}, {u"Alpha", u"Delta", u"Gamma"},         1,       u""}},
        {"Up",     {"keys are compared exactly",       1,    {},     {},         StartList,                              1,       u""}},
        {"",       {"an empty key does nothing",       1,    {},     {},         StartList,                              1,       u""}},
    };
    // clang-format on
    for (const auto& [key, c] : cases) {
        runListCase(c, [key = fromUtf8(key)](Context& ctx) { Toolbar1_ButtonClick(ctx, key); });
    }
}

TEST_F(Handlers, ToolbarRegistStoresTheFieldsAsANewSite) {
    f.text1[Site].setText(u"Zeta");
    Toolbar1_ButtonClick(f.ctx, u"regist");
    EXPECT_EQ(f.list1.items, (Items{u"Zeta", u"Alpha", u"Beta", u"Gamma", u""}));
    EXPECT_EQ(dir.read("data.dat").rfind("\"Zeta\",", 0), 0u);
}

TEST_F(Handlers, ToolbarClearAndSetup) {
    f.text1[ID].setText(u"someone");
    Toolbar1_ButtonClick(f.ctx, u"clear");
    EXPECT_EQ(f.text1[ID].text(), u"");
    EXPECT_FALSE(f.state.Edited);

    Toolbar1_ButtonClick(f.ctx, u"setup");
    EXPECT_EQ(f.setupShown, 1);
    EXPECT_EQ(f.list1.items, StartList);
}

TEST_F(Handlers, MonitorToggleFollowsTheButtonState) {
    const struct {
        bool pressed;
        long long mode;
        int image;
    } presses[] = {{false, 0, 10}, {true, 1, 9}, {false, 0, 10}};
    for (const auto& p : presses) {
        f.dirty.pressed = p.pressed;  // the button has already changed state
        Toolbar1_ButtonClick(f.ctx, u"dirty");
        EXPECT_EQ(f.state.DirtyMode, p.mode);
        EXPECT_EQ(f.dirty.image(), p.image);
    }
}

struct KeyCase {
    KeyPress key;
    ListCase c;
};

TEST(SiteListKeys, ActWhateverTheModifiersButMoveOnlyWithShiftAlone) {
    const Items moved{u"Beta", u"Alpha", u"Gamma", u""};
    const Items betaRemoved{u"Alpha", u"---Removed---", u"Gamma"};
    // A move by keys leaves the selection where it was: the list's own
    // arrow handling then moves it onto the moved site.
    // clang-format off
    const KeyCase cases[] = {
        // key (shift, ctrl, alt)          what                            select answers  inputs      items                                   selected siteField
        {{Key::Enter},                    {"Enter loads",                   0,    {},      {},        StartList,                              0,       u"Alpha"}},
        {{Key::Enter, true, true, true},  {"Enter loads with modifiers",    2,    {},      {},        StartList,                              2,       u"Gamma"}},
        {{Key::Delete},                   {"Delete removes",                1,    {true},  {},         betaRemoved,                           1,       u""}},
        {{Key::Delete, false, true},      {"Ctrl+Delete removes",           0,    {true},  {},        {u"---Removed---", u"Beta", u"Gamma"},  0,       u""}},
        {{Key::Delete},                   {"Delete asks first",             1,    {false}, {},        StartList,                              1,       u""}},
        {{Key::F2},                       {"F2 renames",                    1,    {},      {u"Delta"}, {u"Alpha", u"Delta", u"Gamma"},        1,       u""}},
        {{Key::F2, true, false, true},    {"Shift+Alt+F2 renames",          2,    {},      {u"Eta"},  {u"Alpha", u"Beta", u"Eta"},            2,       u""}},
        {{Key::Up, true},                 {"Shift+Up moves",                1,    {},      {},        moved,                                  1,       u""}},
        {{Key::Down, true},               {"Shift+Down moves",              0,    {},      {},        moved,                                  0,       u""}},
        {{Key::Up},                       {"plain Up moves nothing",        1,    {},      {},        StartList,                              1,       u""}},
        {{Key::Up, true, true},           {"Ctrl+Shift+Up moves nothing",   1,    {},      {},        StartList,                              1,       u""}},
        {{Key::Down, true, false, true},  {"Alt+Shift+Down moves nothing",  0,    {},      {},        StartList,                              0,       u""}},
        {{Key::Other, true},              {"other keys do nothing",         1,    {},      {},        StartList,                              1,       u""}},
    };
    // clang-format on
    for (const auto& [key, c] : cases) {
        runListCase(c, [key = key](Context& ctx) { List1_KeyDown(ctx, key); });
    }
}

TEST_F(Handlers, DoubleClickAsksBeforeLoadingOverEdits) {
    f.text1[Pass].setText(u"typed");
    f.list1.select(1);
    List1_DblClick(f.ctx);  // answered No
    EXPECT_EQ(f.dialogs.questions.size(), 1u);
    EXPECT_EQ(f.text1[Pass].text(), u"typed");

    f.dialogs.answers = {true};
    List1_DblClick(f.ctx);
    EXPECT_EQ(f.text1[Pass].text(), u"Beta-pw");
    EXPECT_EQ(f.command1[Pass].caption(), u"7");
    EXPECT_FALSE(f.state.Edited);
}

TEST(FilterControls, ApplyTheFilterAndTheUpDownRule) {
    App a;
    a.startWithSites({"Alpha", "Beta", "Gamma", "Delta"});
    FakeForm& f = a.f;
    f.text5.setText(u"ta");
    Text5_KeyDown(f.ctx, {Key::Other});  // typing alone never filters
    EXPECT_EQ(f.list1.items, (Items{u"Alpha", u"Beta", u"Gamma", u"Delta"}));
    EXPECT_TRUE(f.up.isEnabled());

    Text5_KeyDown(f.ctx, {Key::Enter});
    EXPECT_EQ(f.list1.items, (Items{u"Beta", u"Delta"}));
    EXPECT_FALSE(f.up.isEnabled());
    EXPECT_FALSE(f.down.isEnabled());

    f.list1.select(0);
    List1_KeyDown(f.ctx, {Key::Down, true});  // a filtered list is not moved
    EXPECT_EQ(f.list1.items, (Items{u"Beta", u"Delta"}));
    EXPECT_FALSE(f.state.OrderChanged);

    f.up.enabled = f.down.enabled = true;
    Text5_KeyDown(f.ctx, {Key::Other});  // the rule follows every key
    EXPECT_FALSE(f.up.isEnabled());
    EXPECT_FALSE(f.down.isEnabled());

    f.up.enabled = f.down.enabled = true;
    Command4_Click(f.ctx, 0);
    EXPECT_EQ(f.list1.items, (Items{u"Beta", u"Delta"}));
    EXPECT_FALSE(f.up.isEnabled());
    EXPECT_FALSE(f.down.isEnabled());

    Command4_Click(f.ctx, 1);
    EXPECT_EQ(f.text5.text(), u"");
    EXPECT_EQ(f.list1.items, (Items{u"Alpha", u"Beta", u"Gamma", u"Delta", u""}));
    EXPECT_TRUE(f.up.isEnabled());
    EXPECT_TRUE(f.down.isEnabled());
}

TEST(GenerateButtons, FillOnlyTheirField) {
    const std::regex phone("0[0-9]{2}-[0-9]{4}-[0-9]{4}");
    for (int index = 0; index <= 8; ++index) {
        SCOPED_TRACE(index);
        App a;
        a.startWithSites({"Alpha"});
        a.f.random = ReplayRandom(std::vector<double>(400, 0.5));
        Command1_Click(a.f.ctx, index);
        const bool generates = index >= 1 && index <= 7;
        EXPECT_EQ(a.changedFields, generates ? std::vector<int>{index} : std::vector<int>{});
        if (!generates) continue;
        const Text value = a.f.text1[index].text();
        EXPECT_FALSE(value.empty());
        EXPECT_TRUE(a.f.state.Edited);
        if (index <= 4) {
            EXPECT_EQ(a.f.command1[index].caption(),
                      numberText(static_cast<long long>(codePointCount(value))));
        }
        if (index == Num) {
            EXPECT_TRUE(std::regex_match(toUtf8(value), phone)) << toUtf8(value);
        }
    }
}

TEST_F(Handlers, FieldChangeShowsTheLengthInCharacters) {
    const struct {
        Text value;
        Text caption;
    } cases[] = {
        {u"", u"0"},
        {u"abc", u"3"},
        {u"\U0001F600", u"1"},
        {u"日本語\U0001F600a", u"5"},
    };
    for (bool pressed : {true, false}) {
        f.dirty.pressed = pressed;
        for (const auto& c : cases) {
            for (int i = 1; i <= 4; ++i) {
                f.text1[i].value = u"x";
                f.state.Edited = false;
                f.text1[i].setText(c.value);
                EXPECT_EQ(f.command1[i].caption(), c.caption) << i;
                EXPECT_TRUE(f.state.Edited);
            }
        }
    }
    f.command1[5].cap = u"<";
    f.text1[5].setText(u"1990年");  // fields without a length caption
    EXPECT_EQ(f.command1[5].caption(), u"<");
}

TEST_F(Handlers, ClearItemEmptiesTheFieldsInOrderAndStampsTheMemo) {
    for (auto& box : f.text1) box.value = u"filled";
    f.list1.select(2);
    f.text5.value = u"filter";
    f.text2.value = u"memo";

    Clear_Item(f.ctx);

    EXPECT_EQ(changedFields, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(f.text1[i].text(), u"") << i;
    EXPECT_EQ(f.text1[8].text(), u"登録日2026/12/22\r\n");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(f.command1[i].caption(), u"0") << i;
    EXPECT_FALSE(f.state.Edited);
    EXPECT_EQ(f.list1.items, StartList);
    EXPECT_EQ(f.list1.selected(), 2);
    EXPECT_EQ(f.text5.text(), u"filter");
    EXPECT_EQ(f.text2.text(), u"memo");
}

TEST(CaptionClick, CopiesTheFieldAndFlashes) {
    const struct {
        Text value;
        std::vector<Text> puts;
        std::vector<bool> flashes;
        int pausedMs;
    } cases[] = {
        {u"", {}, {}, 0},
        {u"p@ss \U0001F600\r\nx", {u"p@ss \U0001F600\r\nx"}, {true, false}, 350},
    };
    for (const auto& c : cases) {
        FakeForm form;
        form.text1[Pass].value = c.value;
        Label1_Click(form.ctx, Pass);
        EXPECT_EQ(form.clipboard.puts, c.puts);
        EXPECT_EQ(form.label1[Pass].states, c.flashes);
        EXPECT_EQ(form.clock.pausedMs, c.pausedMs);
        for (int i = 0; i < FieldCount; ++i) {
            if (i != Pass) {
                EXPECT_TRUE(form.label1[i].states.empty()) << i;
            }
        }
    }
}

TEST(DictionaryPanel, SetsTheSelectedFile) {
    const Text setMessage = u"辞書[b.dic]をセットしました。";
    const struct {
        const char* what;
        bool selectB;
        void (*act)(Context&);
        std::vector<Text> messages;
    } cases[] = {
        {"double-click", true, [](Context& ctx) { File1_DblClick(ctx); }, {setMessage}},
        {"Enter", true, [](Context& ctx) { File1_KeyDown(ctx, {Key::Enter}); }, {setMessage}},
        {"another key", true, [](Context& ctx) { File1_KeyDown(ctx, {Key::Other}); }, {}},
        {"set button", true, [](Context& ctx) { Command3_Click(ctx); }, {setMessage}},
        {"set button, nothing selected", false, [](Context& ctx) { Command3_Click(ctx); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        App a;
        a.dir.write("Dic/b.dic", "one\r\ntwo\r\n");
        a.startWithSites({"Alpha"});
        FakeFileList& list = a.f.file1;
        list.select(-1);
        for (int i = 0; c.selectB && i < list.count(); ++i) {
            if (list.text(i) == u"b.dic") list.select(i);
        }

        c.act(a.f.ctx);

        EXPECT_EQ(a.f.dialogs.messages, c.messages);
        const bool set = !c.messages.empty();
        EXPECT_EQ(a.f.state.DicName, set ? u"b.dic" : u"sample.dic");
        EXPECT_EQ(a.f.state.DicCount, set ? 2 : 78);
    }
}

TEST_F(Handlers, DiceButtonRolls) {
    f.combo1.setText(u"6");
    Command2_Click(f.ctx);
    EXPECT_EQ(f.combo1.items, (Items{u"6", u"1", u"10"}));
    EXPECT_EQ(f.combo1.text(), u"6");
    EXPECT_TRUE(std::regex_match(toUtf8(f.command2.caption()), std::regex(R"(\[ [0-6] \])")));
}

}  // namespace
}  // namespace tornelle::test
