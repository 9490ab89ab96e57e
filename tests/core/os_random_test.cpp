#include "core/os_random.h"

#include <gtest/gtest.h>

#include <set>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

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

#ifndef _WIN32
// A generator whose state is copied by fork would hand the parent and the
// child the same passwords. Windows has no fork.
TEST(OsRandomSource, ForkedChildDrawsDifferFromTheParent) {
    OsRandomSource random;
    (void)random.next();
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        double drawn = random.next();
        ssize_t written = ::write(pipeEnds[1], &drawn, sizeof drawn);
        ::_exit(written == static_cast<ssize_t>(sizeof drawn) ? 0 : 1);
    }
    double parentDraw = random.next();
    double childDraw = -1;
    ::close(pipeEnds[1]);
    ssize_t got = ::read(pipeEnds[0], &childDraw, sizeof childDraw);
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof childDraw));
    EXPECT_NE(childDraw, parentDraw);
}
#endif

}  // namespace
}  // namespace tornelle
