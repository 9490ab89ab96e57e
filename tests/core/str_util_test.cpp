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
    test::ScriptedDialogs dialogs;
    EXPECT_EQ(Str_Replace(c.text, c.find, c.replacement, dialogs), c.expected);
    if (c.warned)
        EXPECT_EQ(dialogs.messages, std::vector<Text>{TooMany});
    else
        EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrReplace,
    testing::Values(
        ReplaceCase{"Absent", u"a\r\nb", u"\\n", u"\r\n", u"a\r\nb", false},
        ReplaceCase{"Empty", u"", u"\r\n", u"\\n", u"", false},
        ReplaceCase{"ToStoredForm", u"a\r\n\r\nb\r", u"\r\n", u"\\n", u"a\\n\\nb\r", false},
        ReplaceCase{"ToPanelForm", u"x\\ny\\", u"\\n", u"\r\n", u"x\r\ny\\", false},
        ReplaceCase{"CaseCounts", u"aAa", u"A", u"-", u"a-a", false},
        ReplaceCase{"JoinedCrLfCollapse", u"\r\r\n\n", u"\r\n", u"", u"", false},
        // Each replacement makes a new occurrence that starts before it.
        ReplaceCase{"JoinsLeftward", u"aaab", u"ab", u"b", u"b", false},
        ReplaceCase{"JoinsBothSides", u"ababcc", u"abc", u"", u"", false},
        ReplaceCase{"Exactly1000", repeated(u"x\r\n", 1000), u"\r\n", u"\\n",
                    repeated(u"x\\n", 1000), false},
        ReplaceCase{"Exactly1001", repeated(u"x\r\n", 1001), u"\r\n", u"\\n",
                    repeated(u"x\\n", 1001), true},
        ReplaceCase{"OneMoreStays", repeated(u"x\r\n", 1002), u"\r\n", u"\\n",
                    repeated(u"x\\n", 1001) + u"x\r\n", true},
        // A replacement holding `find` would never end; the count stops it.
        ReplaceCase{"ReplacementHoldsFind", u"a", u"a", u"ba", repeated(u"b", 1001) + u"a", true}),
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
    for (const Case& c : cases) EXPECT_EQ(Str_WholeValue(c.text), c.value) << toUtf8(c.text);
}

}  // namespace
}  // namespace tornelle
