// The system's random source across fork, which only POSIX has.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/os_random.h"

namespace tornelle {
namespace {

// A generator whose state is copied by fork would hand the parent and the
// child the same passwords.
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

}  // namespace
}  // namespace tornelle
