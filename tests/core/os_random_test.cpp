#include "core/os_random.h"

#include <gtest/gtest.h>

#include <set>

namespace tornelle {
namespace {

TEST(ChaCha20, BlockMatchesPublishedVector) {
    // Key bytes 00..1f, nonce 00 00 00 09 00 00 00 4a 00 00 00 00, counter 1.
    ChaChaKey key{};
    for (std::uint32_t i = 0; i < 8; ++i) {
        std::uint32_t b = 4 * i;
        key[i] = b | (b + 1) << 8 | (b + 2) << 16 | (b + 3) << 24;
    }
    const ChaChaBlock expected{0xe4e7f110, 0x15593bd1, 0x1fdd0f50, 0xc47120a3,
                               0xc7f4d1c7, 0x0368c033, 0x9aaa2204, 0x4e6cd4c3,
                               0x466482d2, 0x09aa9f07, 0x05d7c214, 0xa2028bd9,
                               0xd19c12b5, 0xb94e16de, 0xe883d0cb, 0x4e3c50a2};
    EXPECT_EQ(chacha20Block(key, 1, {0x09000000, 0x4a000000, 0}), expected);
}

TEST(OsRandomSource, DrawsLieInUnitIntervalAndVary) {
    OsRandomSource random;
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        seen.insert(r);
    }
    // 1000 draws of 53 bits: a repeat would mean a broken stream.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(OsRandomSource, TwoSourcesGiveDifferentStreams) {
    OsRandomSource a, b;
    bool differ = false;
    for (int i = 0; i < 4 && !differ; ++i) differ = a.next() != b.next();
    EXPECT_TRUE(differ);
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
