#include "core/str_util.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/fakes.h"

namespace tornelle {
namespace {

const Text TooMany = u"エラー！：過剰な置換が行われました";

Text repeated(TextView piece, int times) {
    Text out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

struct ReplaceCase {
    const char* name;
    Text text, find, replacement, expected;
    bool warned;
};
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class StrReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(StrReplace, ReplacesFromTheFirstCharacterEachTime) {
    const ReplaceCase& c = GetParam();
    const Replaced replaced = Str_Replace(c.text, c.find, c.replacement);
    EXPECT_EQ(replaced.text, c.expected);
    EXPECT_EQ(replaced.stopped, c.warned);

    // Told, the user sees the message once where it stopped, else nothing.
    test::ScriptedDialogs dialogs;
    EXPECT_EQ(told(replaced, dialogs), c.expected);
    if (c.warned)
        EXPECT_EQ(dialogs.messages, std::vector<Text>{TooMany});
    else
        EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrReplace,
    testing::Values(ReplaceCase{.name = "Absent",
                                .text = u"a\r\nb",
                                .find = u"\\n",
                                .replacement = u"\r\n",
                                .expected = u"a\r\nb",
                                .warned = false},
                    ReplaceCase{.name = "Empty",
                                .text = u"",
                                .find = u"\r\n",
                                .replacement = u"\\n",
                                .expected = u"",
                                .warned = false},
                    ReplaceCase{.name = "ToStoredForm",
                                .text = u"a\r\n\r\nb\r",
                                .find = u"\r\n",
                                .replacement = u"\\n",
                                .expected = u"a\\n\\nb\r",
                                .warned = false},
                    ReplaceCase{.name = "ToPanelForm",
                                .text = u"x\\ny\\",
                                .find = u"\\n",
                                .replacement = u"\r\n",
                                .expected = u"x\r\ny\\",
                                .warned = false},
                    ReplaceCase{.name = "CaseCounts",
                                .text = u"aAa",
                                .find = u"A",
                                .replacement = u"-",
                                .expected = u"a-a",
                                .warned = false},
                    ReplaceCase{.name = "JoinedCrLfCollapse",
                                .text = u"\r\r\n\n",
                                .find = u"\r\n",
                                .replacement = u"",
                                .expected = u"",
                                .warned = false},
                    // Each replacement makes a new occurrence that starts before it.
                    ReplaceCase{.name = "JoinsLeftward",
                                .text = u"aaab",
                                .find = u"ab",
                                .replacement = u"b",
                                .expected = u"b",
                                .warned = false},
                    ReplaceCase{.name = "JoinsBothSides",
                                .text = u"ababcc",
                                .find = u"abc",
                                .replacement = u"",
                                .expected = u"",
                                .warned = false},
                    ReplaceCase{.name = "Exactly1000",
                                .text = repeated(u"x\r\n", 1000),
                                .find = u"\r\n",
                                .replacement = u"\\n",
                                .expected = repeated(u"x\\n", 1000),
                                .warned = false},
                    ReplaceCase{.name = "Exactly1001",
                                .text = repeated(u"x\r\n", 1001),
                                .find = u"\r\n",
                                .replacement = u"\\n",
                                .expected = repeated(u"x\\n", 1001),
                                .warned = true},
                    ReplaceCase{.name = "OneMoreStays",
                                .text = repeated(u"x\r\n", 1002),
                                .find = u"\r\n",
                                .replacement = u"\\n",
                                .expected = repeated(u"x\\n", 1001) + u"x\r\n",
                                .warned = true},
                    // A replacement holding `find` would never end; the count stops it.
                    ReplaceCase{.name = "ReplacementHoldsFind",
                                .text = u"a",
                                .find = u"a",
                                .replacement = u"ba",
                                .expected = repeated(u"b", 1001) + u"a",
                                .warned = true}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(StrValue, ReadsTheLeadingNumber) {
    struct Case {
        Text text;
        double value;
    };
    const Case cases[] = {
        {u"10", 10},         {u"6", 6},  {u"", 0},        {u"abc", 0},
        {u" \t-12abc", -12}, {u"+7", 7}, {u"007", 7},     {u".5", 0.5},
        {u"-.25", -0.25},    {u"5.", 5}, {u"1.2.3", 1.2}, {u"1e3", 1},  // no exponent
        {u"1 2", 1},                                                    // no blanks inside
        {u".", 0},           {u"-", 0},  {u"+-1", 0},     {u"\r\n5", 0},
        {u"１２", 0},  // full-width digits are not digits
        {u"1,5", 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Str_Value(c.text), c.value) << toUtf8(c.text);
}

TEST(StrValue, HugeAndTinyNumbersStayFinite) {
    const Text huge = u"1" + repeated(u"0", 400);
    EXPECT_EQ(Str_Value(huge), std::numeric_limits<double>::max());
    EXPECT_EQ(Str_Value(u"-" + huge), -std::numeric_limits<double>::max());
    EXPECT_EQ(Str_Value(u"0." + repeated(u"0", 400) + u"1"), 0.0);
}

TEST(StrWholeValue, TruncatesTowardZeroAndClamps) {
    struct Case {
        Text text;
        long long value;
    };
    const Case cases[] = {
        {u"4", 4},
        {u"2.9", 2},
        {u"-2.9", -2},
        {u"x", 0},
        {u"999999999999999", 999999999999999},
        {u"1" + repeated(u"0", 20), 1000000000000000},
        {u"-1" + repeated(u"0", 400), -1000000000000000},
    };
    for (const Case& c : cases) EXPECT_EQ(wholeValue(c.text), c.value) << toUtf8(c.text);
}

}  // namespace
}  // namespace tornelle
