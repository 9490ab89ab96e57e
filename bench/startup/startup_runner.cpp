// Runs the bare Qt window and tornelle's first show side by side, N times
// each in turn, in a full-capacity program folder, and prints the medians of
// the time from process start to the first paint and of the peak memory as
// table rows. The floors: the bare window (in English, and with a Japanese
// label), the bare window showing only the 501 site names, which tells how
// much the list alone takes, and tornelle's own window without the program. The platform is
// whatever the environment selects (QT_QPA_PLATFORM, DISPLAY); the label names it in the table.
//
//   tornelle_startup_bench <label> <runs>
//   tornelle_startup_bench --prepare <folder>   only fills the folder, to
//       profile a child in it (valgrind --tool=callgrind tornelle_first_show)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/full_capacity.h"
#include "report/table.h"
#include "support/temp_dir.h"

extern char** environ;

namespace tornelle::bench {
namespace {

struct Sample {
    double seconds = 0;  // process start to first paint
    double peakBytes = 0;
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Reads a child's stdout to its end.
std::string readAll(int fd) {
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) return out;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

long long valueAfter(const std::string& out, const std::string& key) {
    std::size_t at = out.find(key + ' ');
    return at == std::string::npos ? -1 : std::atoll(out.c_str() + at + key.size() + 1);
}

// One start: the clock is read just before the spawn; the child reads it at
// its first paint. Peak memory is the child's own (posix_spawn shares no
// pages of ours).
std::optional<Sample> runOnce(const std::vector<std::string>& command) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const long long started = monotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }
    const std::string out = readAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", command[0].c_str(), status);
        return std::nullopt;
    }
    const long long shown = valueAfter(out, "first_show_ns");
    if (shown < started) return std::nullopt;
    if (valueAfter(out, "messages") != 0) {
        std::fprintf(stderr, "%s showed a message at start-up\n", command[0].c_str());
        return std::nullopt;
    }
    return Sample{static_cast<double>(shown - started) * 1e-9,
                  static_cast<double>(usage.ru_maxrss) * 1024.0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr double MiB = 1024.0 * 1024.0;

}  // namespace
}  // namespace tornelle::bench

int main(int argc, char** argv) {
    using namespace tornelle::bench;
    if (argc == 3 && std::string(argv[1]) == "--prepare") {
        const tornelle::Text appDir = tornelle::fromUtf8(std::string(argv[2]) + "/");
        if (writeBenchData(appDir) && writeBenchSettings(appDir, localToday())) return 0;
        std::fputs("cannot prepare the program folder\n", stderr);
        return 1;
    }
    if (argc != 3 || std::atoi(argv[2]) < 1) {
        std::fputs(
            "usage: tornelle_startup_bench <label> <runs>\n"
            "       tornelle_startup_bench --prepare <folder>\n",
            stderr);
        return 1;
    }
    const std::string label = argv[1];
    const int runs = std::atoi(argv[2]);

    tornelle::test::TempDir folder;
    if (!writeBenchData(folder.appDir()) || !writeBenchSettings(folder.appDir(), localToday())) {
        std::fputs("cannot prepare the program folder\n", stderr);
        return 1;
    }
    struct Child {
        std::vector<std::string> command;
        std::vector<double> seconds, peakBytes;
        double medianSeconds() const { return median(seconds); }
        double medianPeak() const { return median(peakBytes); }
    };
    Child bare{{TORNELLE_BARE_WINDOW}, {}, {}};
    Child siteList{{TORNELLE_BARE_WINDOW, "list"}, {}, {}};
    Child bareJapanese{{TORNELLE_BARE_WINDOW, "japanese"}, {}, {}};
    Child sameWindow{{TORNELLE_SAME_WINDOW}, {}, {}};
    Child tornelle{{TORNELLE_FIRST_SHOW, folder.path().string()}, {}, {}};
    std::vector<Child*> children{&bare, &tornelle, &sameWindow, &siteList, &bareJapanese};

    // One start of each first, unmeasured, so that all find their libraries
    // in the page cache; then the children in turn, so that a slow moment of
    // the machine falls on all of them alike.
    for (Child* child : children)
        if (!runOnce(child->command)) return 1;
    for (int i = 0; i < runs; ++i) {
        for (Child* child : children) {
            const auto sample = runOnce(child->command);
            if (!sample) return 1;
            child->seconds.push_back(sample->seconds);
            child->peakBytes.push_back(sample->peakBytes);
        }
    }

    struct Bars {
        std::optional<double> ratio, extraBytes;
    };
    auto rows = [&](const std::string& figure, const Child& child, const Child& floor,
                    const std::string& floorName, Bars bars) {
        TableRow time;
        time.figure = figure + " start-up to first show, " + label;
        time.value = child.medianSeconds();
        time.floor = floorName;
        time.floorValue = floor.medianSeconds();
        time.bar = bars.ratio;
        printTableRow(time);

        TableRow memory;
        memory.figure = figure + " peak memory, " + label;
        memory.unit = TableRow::Unit::Bytes;
        memory.value = child.medianPeak();
        memory.floor = floorName;
        memory.floorValue = floor.medianPeak();
        memory.bar = bars.extraBytes;
        printTableRow(memory);
    };
    const std::string full = "tornelle, full capacity,";
    // Against its own window with nothing of the program: what the
    // program's start-up adds to what Qt needs to paint that window.
    rows(full, tornelle, sameWindow, "the same window, no program (501 names)", {1.10, {}});
    // Against the Japanese label: any window of a Japanese interface loads
    // the CJK font.
    rows(full, tornelle, bareJapanese, "bare Qt window, Japanese label", {1.50, 8 * MiB});
    rows("the same window, no program,", sameWindow, bareJapanese, "bare Qt window, Japanese label",
         {});
    rows(full, tornelle, bare, "bare Qt window", {});
    rows("bare window listing the 501 site names,", siteList, bare, "bare Qt window", {});
    return 0;
}
