#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include "startup/own_usage.h"

namespace tornelle::bench {
namespace {

double seconds(const FILETIME& t) {
    const ULARGE_INTEGER ticks{{t.dwLowDateTime, t.dwHighDateTime}};
    return static_cast<double>(ticks.QuadPart) * 1e-7;  // 100 ns ticks
}

}  // namespace

OwnUsage ownUsage() {
    OwnUsage usage;
    FILETIME created{}, exited{}, kernel{}, user{};
    if (::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user))
        usage.cpuSeconds = seconds(kernel) + seconds(user);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    if (::GetProcessMemoryInfo(::GetCurrentProcess(),
                               reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                               sizeof memory)) {
        usage.peakBytes = static_cast<double>(memory.PeakWorkingSetSize);
        usage.privateBytes = static_cast<double>(memory.PrivateUsage);
    }
    return usage;
}

}  // namespace tornelle::bench
