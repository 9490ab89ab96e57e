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

TEST_P(MakeBirth, PutsTheTextOfItsDrawsIntoBirth) {
    const BirthCase& c = GetParam();
    test::FakeForm form;
    form.clock.date = c.today;
    form.random = test::ReplayRandom(birthDraws(c.month, c.day, c.k));
    form.text1[Birth].value = u"old";

    Make_Birth(form.ctx);

    EXPECT_EQ(form.text1[Birth].value, c.expected);
    EXPECT_FALSE(form.random.exhausted);
    EXPECT_EQ(form.random.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Days, MakeBirth,
    testing::Values(
        BirthCase{"FortyYearsBack", {2026, 3, 10}, 3, 7, 60, u"1986年03月07日 40歳 魚座"},
        BirthCase{"LeapDayInAnyYear", {2026, 12, 22}, 2, 29, 97, u"2023年02月29日 3歳 魚座"},
        BirthCase{"LastYearLaterInCalendarIsZero",
                  {2026, 3, 10},
                  12,
                  31,
                  99,
                  u"2025年12月31日 0歳 山羊座"},
        BirthCase{"HundredYearsBackOnOrBeforeToday",
                  {2026, 3, 10},
                  1,
                  1,
                  0,
                  u"1926年01月01日 100歳 山羊座"},
        BirthCase{"TwoDigitMonthAndDay", {2026, 1, 1}, 11, 22, 50, u"1976年11月22日 49歳 蠍座"}),
    [](const testing::TestParamInfo<BirthCase>& info) { return std::string(info.param.name); });

struct AgeCase {
    int todayMonth, todayDay, month, day;
    int age;  // for a birth year 30 years back
};

TEST(MakeBirth, AgeCountsOnlyBirthdaysAlreadyReached) {
    const AgeCase cases[] = {
        {3, 5, 3, 5, 30}, {3, 4, 3, 5, 29},    {4, 1, 3, 5, 30},   {2, 28, 3, 5, 29},
        {5, 3, 5, 9, 29}, {10, 20, 10, 5, 30}, {9, 30, 10, 1, 29}, {12, 31, 12, 31, 30},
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
