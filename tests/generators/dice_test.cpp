/*
 * Checks a dice roll from the number in the combo box to the last face on the button. Each case
 * scripts one draw for the number of frames and one for the face of each frame, then compares
 * every painted face, the final caption and the combo box's list, which keeps recent numbers with
 * the newest on top. Boxes without a usable number are tested apart, since they must leave the
 * list and the random source alone.
 */
#include "generators/dice.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fakes.h"
#include "support/u8.h"

namespace tornelle {
namespace {

std::vector<Text> numbers(std::initializer_list<int> values) {
    std::vector<Text> v;
    for (int n : values) v.push_back(numberText(static_cast<long long>(n)));
    return v;
}

struct DiceCase {
    const char* name;
    Text box;
    std::vector<Text> items;
    // Needs as many entries as faces, since both are read with the same index, and no more than
    // frames.
    std::vector<double> faceDraws;  // the first faces; the rest of the frames draw 0
    std::vector<Text> faces;        // what they show; the rest show "[ 0 ]"
    std::vector<Text> itemsAfter;
    int frames = 11;

    friend void PrintTo(const DiceCase& c, std::ostream* os) { *os << c.name; }
};

class RollDice : public testing::TestWithParam<DiceCase> {};

TEST_P(RollDice, MovesTheNumberToTopAndDrawsEveryFrame) {
    const DiceCase& c = GetParam();
    test::FakeForm form;
    form.combo1.items = c.items;
    form.combo1.value = c.box;
    // Inverts the choice of the frame count, 11 plus the whole part of 180 times the draw. For 11
    // frames the draw is 0.5 / 180, which gives 0; for 190 it is 179.5 / 180, which gives 179.
    std::vector<double> draws{(c.frames - 11 + 0.5) / 180};
    std::vector<Text> painted;
    for (int i = 0; i < c.frames; ++i) {
        bool given = i < static_cast<int>(c.faceDraws.size());
        draws.push_back(given ? c.faceDraws[i] : 0.0);
        painted.push_back(given ? c.faces[i] : u"[ 0 ]");
    }
    form.random = test::ReplayRandom(draws);

    rollDice(form.ctx);

    // One re-seed serves the whole roll; the frames do not re-seed.
    EXPECT_EQ(form.random.reseeds, 1);
    EXPECT_FALSE(form.random.exhausted);
    EXPECT_EQ(form.random.remaining(), 0u);
    EXPECT_EQ(form.command2.painted, painted);
    EXPECT_EQ(form.command2.cap, painted.back());
    EXPECT_EQ(form.combo1.items, c.itemsAfter);
    EXPECT_EQ(form.combo1.sel, 0);
    EXPECT_EQ(form.combo1.value, c.itemsAfter.front());
}

// A face is the draw times the number plus one, rounded down. For 6, 0.5 * 7 = 3.5 shows 3; for
// 2.5, 0.99 * 3.5 = 3.465 shows 3. For -3 the factor is -2, so 0.4 gives -0.8 and shows -1:
// rounding goes down, not toward zero. The list gets the number's own text, so 06 adds 6 and stays
// as a different entry, and 12 sides adds 12. Four hundred nines are held at the largest double,
// and half of that is the face.
INSTANTIATE_TEST_SUITE_P(
    Rolls, RollDice,
    testing::Values(DiceCase{.name = "MovesExistingEntryToTop",
                             .box = u"6",
                             .items = numbers({1, 10, 6}),
                             .faceDraws = {0.99, 0.5},
                             .faces = {u"[ 6 ]", u"[ 3 ]"},
                             .itemsAfter = numbers({6, 1, 10})},
                    DiceCase{.name = "OnlyTheFirstEqualEntryMoves",
                             .box = u"6",
                             .items = numbers({6, 1, 6}),
                             .faceDraws = {},
                             .faces = {},
                             .itemsAfter = numbers({6, 1, 6})},
                    DiceCase{.name = "TenEntriesLoseTheLast",
                             .box = u"6",
                             .items = numbers({1, 2, 3, 4, 5, 7, 8, 9, 10, 11}),
                             .faceDraws = {},
                             .faces = {},
                             .itemsAfter = numbers({6, 1, 2, 3, 4, 5, 7, 8, 9, 10})},
                    DiceCase{.name = "LeadingZeroIsANewEntry",
                             .box = u"06",
                             .items = {u"06", u"1"},
                             .faceDraws = {0.99},
                             .faces = {u"[ 6 ]"},
                             .itemsAfter = {u"6", u"06", u"1"}},
                    DiceCase{.name = "OneGivesZeroOrOne",
                             .box = u"1",
                             .items = {},
                             .faceDraws = {0.49, 0.5},
                             .faces = {u"[ 0 ]", u"[ 1 ]"},
                             .itemsAfter = {u"1"}},
                    DiceCase{.name = "FractionGivesWholeFaces",
                             .box = u"2.5",
                             .items = {u"1"},
                             .faceDraws = {0.99, 0.5},
                             .faces = {u"[ 3 ]", u"[ 1 ]"},
                             .itemsAfter = {u"2.5", u"1"}},
                    DiceCase{.name = "NegativeRunsUpToZero",
                             .box = u"-3",
                             .items = {u"6"},
                             .faceDraws = {0.99, 0.4, 0.0},
                             .faces = {u"[ -2 ]", u"[ -1 ]", u"[ 0 ]"},
                             .itemsAfter = {u"-3", u"6"}},
                    DiceCase{.name = "MostFrames",
                             .box = u"6",
                             .items = {u"6"},
                             .faceDraws = {0.99},
                             .faces = {u"[ 6 ]"},
                             .itemsAfter = {u"6"},
                             .frames = 190},
                    DiceCase{.name = "HugeNumberStaysDefined",
                             .box = Text(400, u'9'),
                             .items = {},
                             .faceDraws = {0.5},
                             .faces = {u"[ 8.98846567431158e+307 ]"},
                             .itemsAfter = {u"1.79769313486232e+308"}},
                    DiceCase{.name = "TextAfterTheNumber",
                             .box = u"12 sides",
                             .items = {},
                             .faceDraws = {0.99},
                             .faces = {u"[ 12 ]"},
                             .itemsAfter = {u"12"}}),
    [](const testing::TestParamInfo<DiceCase>& info) { return std::string(info.param.name); });

// Zero, plain text and an empty box all count as no number. The caption is then a bare 0 without
// the brackets of a rolled face.
TEST(RollDice, NoNumberShowsZeroAndLeavesTheList) {
    for (Text box : {Text(u"0"), Text(u"abc"), Text(u"")}) {
        test::FakeForm form;
        form.combo1.items = numbers({1, 10, 6});
        form.combo1.sel = 2;
        form.combo1.value = box;
        // One draw is on offer although none may be taken; the count of draws below must stay 0.
        form.random = test::ReplayRandom({0.5});

        rollDice(form.ctx);

        EXPECT_EQ(form.command2.cap, u"0") << toUtf8(box);
        EXPECT_EQ(form.combo1.items, numbers({1, 10, 6}));
        EXPECT_EQ(form.combo1.sel, 2);
        EXPECT_EQ(form.combo1.value, box);
        EXPECT_EQ(form.random.draws, 0);
    }
}

}  // namespace
}  // namespace tornelle
