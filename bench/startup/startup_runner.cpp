// Runs the bare Qt window and tornelle's first show side by side, N times
// each in turn, in a full-capacity program folder, and prints the medians of
// the time from process start to the first paint and of the peak memory as
// table rows. The floors: the bare window (in English, and with a Japanese
// label), the bare window showing only the 501 site names, which tells how
// much the list alone takes, and tornelle's own window without the program.
// The platform is whatever the environment selects (QT_QPA_PLATFORM,
// DISPLAY); the label names it in the table. Built for Windows, the runner
// and its children run under Wine alike.
//
//   tornelle_startup_bench <label> <runs>
//   tornelle_startup_bench --prepare <folder>   only fills the folder, to
//       profile a child in it (valgrind --tool=callgrind tornelle_first_show)
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/full_capacity.h"
#include "report/table.h"
#include "startup/child_process.h"
#include "support/temp_dir.h"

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

long long valueAfter(const std::string& out, const std::string& key) {
    std::size_t at = out.find(key + ' ');
    return at == std::string::npos ? -1 : std::atoll(out.c_str() + at + key.size() + 1);
}

// One start: the clock is read just before the child starts; the child
// reads the same clock at its first paint.
std::optional<Sample> runOnce(const std::vector<std::string>& command) {
    const long long started = monotonicNs();
    const std::optional<ChildRun> run = runChild(command);
    if (!run) return std::nullopt;
    const long long shown = valueAfter(run->out, "first_show_ns");
    if (shown < started) return std::nullopt;
    if (valueAfter(run->out, "messages") != 0) {
        std::fprintf(stderr, "%s showed a message at start-up\n", command[0].c_str());
        return std::nullopt;
    }
    return Sample{static_cast<double>(shown - started) * 1e-9, run->peakBytes};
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
    // Windows has no bars yet: its figures are measured under Wine, to learn
    // the ratios first.
#ifdef _WIN32
    const Bars ownWindow{}, japaneseLabel{};
#else
    const Bars ownWindow{1.10, {}}, japaneseLabel{1.50, 8 * MiB};
#endif
    const std::string full = "tornelle, full capacity,";
    // Against its own window with nothing of the program: what the
    // program's start-up adds to what Qt needs to paint that window.
    rows(full, tornelle, sameWindow, "the same window, no program (501 names)", ownWindow);
    // Against the Japanese label: any window of a Japanese interface loads
    // the CJK font.
    rows(full, tornelle, bareJapanese, "bare Qt window, Japanese label", japaneseLabel);
    rows("the same window, no program,", sameWindow, bareJapanese, "bare Qt window, Japanese label",
         {});
    rows(full, tornelle, bare, "bare Qt window", {});
    rows("bare window listing the 501 site names,", siteList, bare, "bare Qt window", {});
    return 0;
}
