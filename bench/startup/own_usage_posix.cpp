#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include "startup/own_usage.h"

namespace tornelle::bench {
namespace {

// The sum of the "<key> <n> kB" lines of a /proc file, in bytes.
double kilobytesIn(const char* path, const char* const* keys, std::size_t count) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) return 0;
    double total = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t length = std::strlen(keys[i]);
            unsigned long long kilobytes = 0;
            if (std::strncmp(line, keys[i], length) == 0 &&
                std::sscanf(line + length, "%llu", &kilobytes) == 1)
                total += static_cast<double>(kilobytes) * 1024.0;
        }
    }
    std::fclose(file);
    return total;
}

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

}  // namespace

OwnUsage ownUsage() {
    OwnUsage usage;
    rusage self{};
    if (::getrusage(RUSAGE_SELF, &self) == 0)
        usage.cpuSeconds = seconds(self.ru_utime) + seconds(self.ru_stime);
    const char* const peak[] = {"VmHWM:"};
    usage.peakBytes = kilobytesIn("/proc/self/status", peak, 1);
    // Pages shared with no other process: what this program costs beside
    // the Qt code and font files that every Qt program of the desktop maps.
    const char* const own[] = {"Private_Clean:", "Private_Dirty:"};
    usage.privateBytes = kilobytesIn("/proc/self/smaps_rollup", own, 2);
    return usage;
}

}  // namespace tornelle::bench
