#include "core/os_random.h"

#include <gtest/gtest.h>

#include <set>

namespace tornelle {
namespace {

TEST(OsRandomSource, DrawsLieInUnitIntervalAndDoNotRepeat) {
    OsRandomSource random;
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        seen.insert(r);
    }
    // 1000 draws of 53 bits: a repeat would mean a broken generator.
    EXPECT_EQ(seen.size(), 1000u);
}

// The phone generator re-seeds before every digit, often within one clock
// tick: the digits must not repeat one another.
TEST(OsRandomSource, ReseedsWithTheSameClockReadingDoNotRepeat) {
    OsRandomSource random;
    std::set<double> firstDraws;
    std::set<long long> digits;
    for (int i = 0; i < 1000; ++i) {
        random.reseed(42);
        double r = random.next();
        firstDraws.insert(r);
        digits.insert(static_cast<long long>(r * 10));
    }
    EXPECT_EQ(firstDraws.size(), 1000u);
    EXPECT_EQ(digits.size(), 10u);
}

}  // namespace
}  // namespace tornelle
