#include "generators/birthday.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/u8.h"

namespace tornelle {
namespace {

double pick(int i, int k) {
    return (i + 0.5) / k;
}

int days(int month) {
    return month == 2 ? 29 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
}

// Month, day, then three year draws of which the last one counts: y = Y - 100 + k.
std::vector<double> birthDraws(int month, int day, int k) {
    return {pick(month - 1, 12), pick(day - 1, days(month)), 0.0, 0.999, pick(k, 100)};
}

struct BirthCase {
    const char* name;
    Date today;
    int month, day, k;
    Text expected;

    friend void PrintTo(const BirthCase& c, std::ostream* os) { *os << c.name; }
};

class MakeBirth : public testing::TestWithParam<BirthCase> {};

TEST_P(MakeBirth, MakesTheTextOfItsDrawsForTheClocksDay) {
    const BirthCase& c = GetParam();
    test::FakeForm form;
    form.clock.date = c.today;
    form.random = test::ReplayRandom(birthDraws(c.month, c.day, c.k));
    EXPECT_EQ(Make_Birth(form.clock, form.random), c.expected);
    EXPECT_FALSE(form.random.exhausted);
    EXPECT_EQ(form.random.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Days, MakeBirth,
                         testing::Values(BirthCase{.name = "FortyYearsBack",
                                                   .today = {2026, 3, 10},
                                                   .month = 3,
                                                   .day = 7,
                                                   .k = 60,
                                                   .expected = u"1986年03月07日 40歳 魚座"},
                                         BirthCase{.name = "LeapDayInALeapYear",
                                                   .today = {2026, 12, 22},
                                                   .month = 2,
                                                   .day = 29,
                                                   .k = 98,
                                                   .expected = u"2024年02月29日 2歳 魚座"},
                                         BirthCase{.name = "LeapDayShownAs28thOtherwise",
                                                   .today = {2026, 12, 22},
                                                   .month = 2,
                                                   .day = 29,
                                                   .k = 97,
                                                   .expected = u"2023年02月28日 3歳 魚座"},
                                         // The age counts from the day shown: the
                                         // birthday is today, not tomorrow.
                                         BirthCase{.name = "AgeFollowsTheShown28th",
                                                   .today = {2026, 2, 28},
                                                   .month = 2,
                                                   .day = 29,
                                                   .k = 71,
                                                   .expected = u"1997年02月28日 29歳 魚座"},
                                         BirthCase{.name = "CenturiesFollowTheCalendar",
                                                   .today = {2026, 12, 22},
                                                   .month = 2,
                                                   .day = 29,
                                                   .k = 74,
                                                   .expected = u"2000年02月29日 26歳 魚座"},
                                         BirthCase{.name = "CenturyYearsWithoutTheLeapDay",
                                                   .today = {1999, 12, 22},
                                                   .month = 2,
                                                   .day = 29,
                                                   .k = 1,
                                                   .expected = u"1900年02月28日 99歳 魚座"},
                                         BirthCase{.name = "LastYearLaterInCalendarIsZero",
                                                   .today = {2026, 3, 10},
                                                   .month = 12,
                                                   .day = 31,
                                                   .k = 99,
                                                   .expected = u"2025年12月31日 0歳 山羊座"},
                                         BirthCase{.name = "HundredYearsBackOnOrBeforeToday",
                                                   .today = {2026, 3, 10},
                                                   .month = 1,
                                                   .day = 1,
                                                   .k = 0,
                                                   .expected = u"1926年01月01日 100歳 山羊座"},
                                         BirthCase{.name = "TwoDigitMonthAndDay",
                                                   .today = {2026, 1, 1},
                                                   .month = 11,
                                                   .day = 22,
                                                   .k = 50,
                                                   .expected = u"1976年11月22日 49歳 蠍座"}),
                         [](const testing::TestParamInfo<BirthCase>& info) {
                             return std::string(info.param.name);
                         });

struct AgeCase {
    int todayMonth, todayDay, month, day;
    int age;  // for a birth year 30 years back
};

TEST(MakeBirth, AgeCountsOnlyBirthdaysAlreadyReached) {
    const AgeCase cases[] = {
        {.todayMonth = 3, .todayDay = 5, .month = 3, .day = 5, .age = 30},
        {.todayMonth = 3, .todayDay = 4, .month = 3, .day = 5, .age = 29},
        {.todayMonth = 4, .todayDay = 1, .month = 3, .day = 5, .age = 30},
        {.todayMonth = 2, .todayDay = 28, .month = 3, .day = 5, .age = 29},
        {.todayMonth = 5, .todayDay = 3, .month = 5, .day = 9, .age = 29},
        {.todayMonth = 10, .todayDay = 20, .month = 10, .day = 5, .age = 30},
        {.todayMonth = 9, .todayDay = 30, .month = 10, .day = 1, .age = 29},
        {.todayMonth = 12, .todayDay = 31, .month = 12, .day = 31, .age = 30},
    };
    for (const AgeCase& c : cases) {
        test::ReplayRandom random(birthDraws(c.month, c.day, 70));
        Text birth = birthText({2026, c.todayMonth, c.todayDay}, random);
        EXPECT_NE(birth.find(u"日 " + numberText(static_cast<long long>(c.age)) + u"歳"),
                  Text::npos)
            << toUtf8(birth) << " shown on " << c.todayMonth << "/" << c.todayDay;
    }
}

TEST(ZodiacSign, BothEndsOfEveryRowBelongToIt) {
    const std::pair<int, TextView> cases[] = {
        {101, u"山羊"},  {120, u"山羊"},  {121, u"水瓶"}, {218, u"水瓶"},  {219, u"魚"},
        {229, u"魚"},    {320, u"魚"},    {321, u"牡羊"}, {420, u"牡羊"},  {421, u"牡牛"},
        {521, u"牡牛"},  {522, u"双子"},  {621, u"双子"}, {622, u"蟹"},    {722, u"蟹"},
        {723, u"獅子"},  {822, u"獅子"},  {823, u"乙女"}, {923, u"乙女"},  {924, u"天秤"},
        {1023, u"天秤"}, {1024, u"蠍"},   {1122, u"蠍"},  {1123, u"射手"}, {1221, u"射手"},
        {1222, u"山羊"}, {1231, u"山羊"},
    };
    for (const auto& [mmdd, sign] : cases) EXPECT_EQ(zodiacSign(mmdd), sign) << mmdd;
}

TEST(ZodiacSign, EveryDayTheGeneratorMakesHasASign) {
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= days(month); ++day) {
            EXPECT_FALSE(zodiacSign(100 * month + day).empty()) << month << "/" << day;
        }
    }
}

}  // namespace
}  // namespace tornelle
