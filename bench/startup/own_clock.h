// The clock that the start-up runner and its children share: CLOCK_MONOTONIC
// in nanoseconds, read by the runner just before it starts a child and by
// the child at each phase of its start-up.
#pragma once

#include <time.h>

namespace tornelle::bench {

inline long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace tornelle::bench
