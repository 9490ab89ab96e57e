// The Setup dialog's rules on fakes wired as the Qt dialog is: a new
// selection in a list and a changed characters box run their handlers.
#include "app/form2_events.h"

#include <gtest/gtest.h>

#include "generators/pattern.h"
#include "support/fakes.h"

namespace tornelle::test {
namespace {

struct SetupDialog {
    AppState state;
    ScriptedDialogs dialogs;
    FakeComboList target;
    std::array<FakeComboList, 3> codes;
    FakeTextBox characters, strength;
    Form2Controls controls{&target, {&codes[0], &codes[1], &codes[2]}, &characters, &strength};
    Form2Context ctx{state, controls, dialogs};

    SetupDialog() {
        state.GenSetup[1] = {0, 0, 4, Text(u"0123456789")};
        state.GenSetup[2] = {2, 4, 8, Text(u"abc")};
        target.onSelect = [this] { form2::Combo1_Click(ctx); };
        for (int i = 0; i < 3; ++i)
            codes[static_cast<std::size_t>(i)].onSelect = [this, i] {
                form2::Combo2_Click(ctx, i);
            };
        characters.onChange = [this] { form2::Text1_Change(ctx); };
    }
    std::vector<int> shownCodes() const { return {codes[0].sel, codes[1].sel, codes[2].sel}; }
};

TEST(SetupEvents, EditsStayInTheWorkingCopyUntilOk) {
    SetupDialog s;
    form2::Form_Load(s.ctx);
    EXPECT_EQ(s.target.sel, 0);
    EXPECT_EQ(s.shownCodes(), (std::vector<int>{0, 0, 4}));
    EXPECT_EQ(s.characters.value, u"0123456789");
    EXPECT_EQ(s.codes[2].count(), 21);

    s.target.select(1);
    EXPECT_EQ(s.shownCodes(), (std::vector<int>{2, 4, 8}));
    s.codes[2].select(12);
    s.characters.setText(u"ab\r\ncd");  // the box gives CR LF; the row keeps one line
    EXPECT_EQ(s.ctx.SetupWork[2].count, 12);
    EXPECT_EQ(s.ctx.SetupWork[2].characters, Cell(u"abcd"));
    EXPECT_EQ(s.state.GenSetup[2].count, 8);

    form2::Command1_Click(s.ctx);
    EXPECT_EQ(s.state.GenSetup[2].count, 12);
    EXPECT_EQ(s.state.GenSetup[2].characters, Cell(u"abcd"));
    EXPECT_EQ(s.state.GenSetup[1].characters, Cell(u"0123456789"));
    EXPECT_TRUE(s.dialogs.messages.empty());
}

// Row 4 has no values; shown after the ID row, whose format and conversion
// look the same, it still takes what it shows.
TEST(SetupEvents, ShowingARowStoresWhatItShows) {
    SetupDialog s;
    form2::Form_Load(s.ctx);
    s.target.select(3);
    const GenSetupRow& shown = s.ctx.SetupWork[4];
    EXPECT_EQ(shown.format, 0);
    EXPECT_EQ(shown.conversion, 0);
    EXPECT_EQ(shown.count, 0);
    EXPECT_EQ(shown.characters, Cell(u""));
}

TEST(SetupEvents, CodeOutsideItsListSelectsNothingAndIsKept) {
    SetupDialog s;
    const long long pastTheFormats = std::ssize(Formats);
    s.state.GenSetup[1].format = pastTheFormats;
    s.state.GenSetup[1].count = -1;
    form2::Form_Load(s.ctx);
    EXPECT_EQ(s.shownCodes(), (std::vector<int>{-1, 0, -1}));
    s.target.select(1);
    s.target.select(0);
    form2::Command1_Click(s.ctx);
    EXPECT_EQ(s.state.GenSetup[1].format, pastTheFormats);
    EXPECT_EQ(s.state.GenSetup[1].count, -1);
}

TEST(SetupEvents, CharacterSetsAreAddedAndCleared) {
    SetupDialog s;
    form2::Form_Load(s.ctx);
    form2::Command4_Click(s.ctx, -1);  // no set chosen
    EXPECT_EQ(s.ctx.SetupWork[1].characters, Cell(u"0123456789"));
    form2::Command5_Click(s.ctx);
    form2::Command4_Click(s.ctx, 1);
    EXPECT_EQ(s.ctx.SetupWork[1].characters, Cell(u"abcdefghijklmnopqrstuvwxyz"));
    form2::Command5_Click(s.ctx);
    EXPECT_EQ(s.ctx.SetupWork[1].characters, Cell(u""));
}

}  // namespace
}  // namespace tornelle::test
