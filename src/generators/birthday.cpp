#include "generators/birthday.h"

namespace tornelle {
namespace {

struct SignRange {
    int from, to;
    TextView sign;
};

// Bounds are inclusive and written as 100 * month + day. The sign that runs across the new year
// needs two rows, the first and the last.
constexpr SignRange SignTable[] = {
    {101, 120, u"山羊"},   {121, 218, u"水瓶"},  {219, 320, u"魚"},   {321, 420, u"牡羊"},
    {421, 521, u"牡牛"},   {522, 621, u"双子"},  {622, 722, u"蟹"},   {723, 822, u"獅子"},
    {823, 923, u"乙女"},   {924, 1023, u"天秤"}, {1024, 1122, u"蠍"}, {1123, 1221, u"射手"},
    {1222, 1231, u"山羊"},
};

int daysInMonth(int month) {
    switch (month) {
        case 2:
            return 29;  // whatever the year
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int drawYear(int currentYear, RandomSource& random) {
    // Gives the 100 years before the current one: for 2024, 1924 to 2023.
    return currentYear - 100 + static_cast<int>(randomBelow(random, 100));
}

// Each band, counted from the current year, gives a drawn year outside it
// one fresh draw from the same range, without a further test.
int yearInBands(int currentYear, RandomSource& random) {
    struct Band {
        int from, to;
    };
    constexpr Band bands[] = {{5, 70}, {10, 65}};
    int year = drawYear(currentYear, random);
    for (const Band& band : bands) {
        if (year < currentYear + band.from || year > currentYear + band.to) {
            year = drawYear(currentYear, random);
        }
    }
    return year;
}

}  // namespace

TextView zodiacSign(int mmdd) {
    for (const SignRange& range : SignTable) {
        if (mmdd >= range.from && mmdd <= range.to) return range.sign;
    }
    // Reached only by numbers that are no date, such as 0 or 1232.
    return TextView();
}

Text birthText(const Date& today, RandomSource& random) {
    const int month = static_cast<int>(randomBelow(random, 12)) + 1;
    int day = static_cast<int>(randomBelow(random, daysInMonth(month))) + 1;
    const int year = yearInBands(today.year, random);
    // The draws give every month 29 days in February; a year without the
    // 29th shows the 28th, which every sign-up form accepts.
    if (month == 2 && day == 29 && !isLeapYear(year)) day = 28;

    int age = today.year - year;
    if (today.month < month || (today.month == month && today.day < day)) --age;

    // Built in one buffer of the text's full size (about 20 characters).
    Text birth;
    birth.reserve(32);
    birth += numberText(static_cast<long long>(year));
    birth += u"年";
    birth += zeroPadded(month, 2);
    birth += u"月";
    birth += zeroPadded(day, 2);
    birth += u"日 ";
    birth += numberText(static_cast<long long>(age));
    birth += u"歳 ";
    birth += zodiacSign(100 * month + day);
    birth += u"座";
    return birth;
}

Text Make_Birth(Clock& clock, RandomSource& random) {
    return birthText(clock.today(), random);
}

}  // namespace tornelle
