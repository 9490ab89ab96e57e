// Runs the bare Qt window and tornelle's first show side by side, N times
// each in turn, in a full-capacity program folder, and prints as table rows
// the medians of the time from process start to the first paint, by the
// wall clock and by the child's CPU time, of its peak and private memory at
// the first paint and its peak to exit, and of the phases of tornelle's
// start-up. A ratio is the median of the ratios of the starts taken in the
// same turn. The children run on one CPU at a raised priority where the
// runner may (keepChildrenOnOneCpu). The floors: the bare window (in English, and with a Japanese
// label in the window's font), the bare window showing only the 501 site
// names, which tells how much the list alone takes, and tornelle's own
// window without the program.
// The platform is whatever the environment selects (QT_QPA_PLATFORM,
// DISPLAY); the label names it in the table. Built for Windows, the runner
// and its children run under Wine alike.
//
//   tornelle_startup_bench <label> <runs>
//   tornelle_startup_bench --prepare <folder>   only fills the folder, to
//       profile a child in it (valgrind --tool=callgrind tornelle_first_show)
//   tornelle_startup_bench --prepare-sealed <folder>   the same with the
//       files sealed under BenchPassphrase (fixtures/full_capacity.h)
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sealed_file.h"
#include "fixtures/full_capacity.h"
#include "report/table.h"
#include "startup/child_process.h"
#include "startup/own_clock.h"
#include "support/temp_dir.h"

namespace tornelle::bench {
namespace {

// What one start of a child measured. Times in seconds, memory in bytes.
enum Metric {
    WallClock,      // process start to first paint
    CpuTime,        // the child's user + system time to its first paint
    PeakAtShow,     // peak resident memory at the first paint
    PrivateAtShow,  // memory the child shares with no other process, then
    PeakToExit,     // peak resident memory over the whole run, read after exit
    // The phases, which add up to the wall clock.
    ExecToMain,
    MakingQApplication,
    BuildingWindow,
    Showing,
    FirstPaint,
    MetricCount
};
using Sample = std::array<double, MetricCount>;

long long valueAfter(const std::string& out, const std::string& key) {
    std::size_t at = out.find(key + ' ');
    return at == std::string::npos ? -1 : std::atoll(out.c_str() + at + key.size() + 1);
}

// One start: the clock is read just before the child starts; the child
// reads the same clock at each phase and at its first paint.
std::optional<Sample> runOnce(const std::vector<std::string>& command) {
    const long long started = monotonicNs();
    const std::optional<ChildRun> run = runChild(command);
    if (!run) return std::nullopt;
    const char* const keys[] = {"main_ns",       "qapplication_ns", "window_ns",  "show_ns",
                                "first_show_ns", "cpu_ns",          "peak_bytes", "private_bytes"};
    long long value[std::size(keys)];
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        value[i] = valueAfter(run->out, keys[i]);
        if (value[i] < 0) {
            std::fprintf(stderr, "%s did not report %s\n", command[0].c_str(), keys[i]);
            return std::nullopt;
        }
    }
    const long long main = value[0], app = value[1], window = value[2], show = value[3],
                    shown = value[4], cpu = value[5], peak = value[6], own = value[7];
    if (main < started || app < main || window < app || show < window || shown < show) {
        std::fprintf(stderr, "%s reported its phases out of order\n", command[0].c_str());
        return std::nullopt;
    }
    if (valueAfter(run->out, "messages") != 0) {
        std::fprintf(stderr, "%s showed a message at start-up\n", command[0].c_str());
        return std::nullopt;
    }
    const auto seconds = [](long long ns) { return static_cast<double>(ns) * 1e-9; };
    Sample sample{};
    sample[WallClock] = seconds(shown - started);
    sample[CpuTime] = seconds(cpu);
    sample[PeakAtShow] = static_cast<double>(peak);
    sample[PrivateAtShow] = static_cast<double>(own);
    sample[PeakToExit] = run->peakBytes;
    sample[ExecToMain] = seconds(main - started);
    sample[MakingQApplication] = seconds(app - main);
    sample[BuildingWindow] = seconds(window - app);
    sample[Showing] = seconds(show - window);
    sample[FirstPaint] = seconds(shown - show);
    return sample;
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
    const bool prepare = argc == 3 && std::string(argv[1]) == "--prepare";
    const bool prepareSealed = argc == 3 && std::string(argv[1]) == "--prepare-sealed";
    if (prepare || prepareSealed) {
        const tornelle::Text appDir = tornelle::fromUtf8(std::string(argv[2]) + "/");
        // The key is derived as the program derives a new one.
        std::unique_ptr<tornelle::SealKey> key;
        if (prepareSealed)
            key = tornelle::SealKey::derive(BenchPassphrase, tornelle::newKeyDerivation());
        if ((!prepareSealed || key) && writeBenchData(appDir, key.get()) &&
            writeBenchSettings(appDir, localToday(), key.get()))
            return 0;
        std::fputs("cannot prepare the program folder\n", stderr);
        return 1;
    }
    if (argc != 3 || std::atoi(argv[2]) < 1) {
        std::fputs(
            "usage: tornelle_startup_bench <label> <runs>\n"
            "       tornelle_startup_bench --prepare <folder>\n"
            "       tornelle_startup_bench --prepare-sealed <folder>\n",
            stderr);
        return 1;
    }
    const std::string label = argv[1];
    const int runs = std::atoi(argv[2]);

    tornelle::test::TempDir folder, sealedFolder;
    // The sealed folder is filled by a child of its own: the key
    // derivation's 64 MiB would otherwise raise the runner's peak memory,
    // which every child it starts then reports as its own ru_maxrss.
    if (!writeBenchData(folder.appDir()) || !writeBenchSettings(folder.appDir(), localToday()) ||
        !runChild({argv[0], "--prepare-sealed", sealedFolder.path().string()})) {
        std::fputs("cannot prepare the program folders\n", stderr);
        return 1;
    }
    struct Child {
        std::vector<std::string> command;
        std::array<std::vector<double>, MetricCount> samples{};
        double median(Metric metric) const { return tornelle::bench::median(samples[metric]); }
        // The median of this child's starts against the floor's of the
        // same turn: a slow moment of the machine falls on both.
        double medianRatio(Metric metric, const Child& floor) const {
            std::vector<double> ratios;
            for (std::size_t i = 0; i < samples[metric].size(); ++i)
                if (floor.samples[metric][i] > 0)
                    ratios.push_back(samples[metric][i] / floor.samples[metric][i]);
            return ratios.empty() ? 0 : tornelle::bench::median(ratios);
        }
    };
    Child bare{{TORNELLE_BARE_WINDOW}};
    Child siteList{{TORNELLE_BARE_WINDOW, "list"}};
    Child bareJapanese{{TORNELLE_BARE_WINDOW, "japanese"}};
    Child sameWindow{{TORNELLE_SAME_WINDOW}};
    Child tornelle{{TORNELLE_FIRST_SHOW, folder.path().string()}};
    Child sealed{{TORNELLE_FIRST_SHOW, sealedFolder.path().string(), std::string(BenchPassphrase)}};
    std::vector<Child*> children{&bare, &tornelle, &sameWindow, &siteList, &bareJapanese, &sealed};

    // Another Qt program stays open beside the runs, as on a desktop, so
    // that the private memory of each child is its own: without it the pages
    // of Qt's code and of the font count as private to whichever child maps
    // them while no other process on the machine does.
    const ResidentChild neighbour({TORNELLE_BARE_WINDOW, "resident"});
    if (!neighbour.started()) return 1;
    std::fprintf(stderr, "%s: %s\n", label.c_str(), keepChildrenOnOneCpu().c_str());
    // One start of each first, unmeasured, so that all find their libraries
    // in the page cache (and the neighbour is up); then the children in
    // turn, so that a slow moment of the machine falls on all of them alike.
    for (Child* child : children)
        if (!runOnce(child->command)) return 1;
    for (int i = 0; i < runs; ++i) {
        for (Child* child : children) {
            const auto sample = runOnce(child->command);
            if (!sample) return 1;
            for (int m = 0; m < MetricCount; ++m) child->samples[m].push_back((*sample)[m]);
        }
    }

    auto row = [&](const std::string& figure, Metric metric, const Child& child, const Child& floor,
                   const std::string& floorName, std::optional<double> bar) {
        TableRow r;
        r.figure = figure + ", " + label;
        r.unit = metric == PeakAtShow || metric == PrivateAtShow || metric == PeakToExit
                     ? TableRow::Unit::Bytes
                     : TableRow::Unit::Seconds;
        r.value = child.median(metric);
        r.floor = floorName;
        r.floorValue = floor.median(metric);
        if (r.unit == TableRow::Unit::Seconds) r.ratio = child.medianRatio(metric, floor);
        r.bar = bar;
        printTableRow(r);
    };
    struct Bars {
        std::optional<double> ratio, extraBytes;
    };
#ifdef _WIN32
    const char* const peakAtShow = "peak working set at first show";
    const char* const privateAtShow = "private bytes at first show";
    const char* const peakToExit = "peak working set to exit";
#else
    const char* const peakAtShow = "peak memory at first show (VmHWM)";
    const char* const privateAtShow = "private memory at first show";
    const char* const peakToExit = "peak memory to exit (ru_maxrss)";
#endif
    // Start-up by the wall clock, which a loaded machine stretches for all
    // alike but Xvfb's round trips more than the rest, and by the child's
    // own CPU time, which load hardly moves; then its memory.
    auto rows = [&](const std::string& figure, const Child& child, const Child& floor,
                    const std::string& floorName, Bars bars) {
        row(figure + " start-up to first show", WallClock, child, floor, floorName, bars.ratio);
        row(figure + " CPU time (user + system) to first show", CpuTime, child, floor, floorName,
            bars.ratio);
        row(figure + " " + peakAtShow, PeakAtShow, child, floor, floorName, bars.extraBytes);
        row(figure + " " + privateAtShow, PrivateAtShow, child, floor, floorName, {});
        row(figure + " " + peakToExit, PeakToExit, child, floor, floorName, {});
    };
    // Windows has no bars yet: its figures are measured under Wine, to learn
    // the ratios first.
#ifdef _WIN32
    const Bars ownWindow{}, japaneseLabel{};
#else
    const Bars ownWindow{1.10, {}}, japaneseLabel{1.50, 8 * MiB};
#endif
    const std::string full = "tornelle, full capacity,";
    const std::string sameName = "the same window, no program (501 names, the memo)";
    const std::string labelName = "bare Qt window, Japanese label in the window's font";
    // Against its own window with nothing of the program: what the
    // program's start-up adds to what Qt needs to paint that window.
    rows(full, tornelle, sameWindow, sameName, ownWindow);
    // Where the time goes, phase by phase, beside the same window's.
    // clang-format off
    const std::pair<Metric, const char*> phases[] = {
        {ExecToMain,         "exec to main"},
        {MakingQApplication, "QApplication"},
        {BuildingWindow,     "building the window (tornelle: and Form_Load)"},
        {Showing,            "show"},
        {FirstPaint,         "first paint"},
    };
    // clang-format on
    for (const auto& [metric, phase] : phases)
        row(full + " phase: " + phase, metric, tornelle, sameWindow, sameName, {});
    // Against the Japanese label: any window of a Japanese interface loads
    // the CJK font.
    rows(full, tornelle, bareJapanese, labelName, japaneseLabel);
    rows("the same window, no program,", sameWindow, bareJapanese, labelName, {});
    rows(full, tornelle, bare, "bare Qt window", {});
    // With encryption on: the passphrase box answered at once, then the key
    // derived (Argon2id, 64 MiB) and data.enc and memo.enc opened. The key
    // derivation's time is in the phase that builds the window, and its
    // memory in the peak.
    const std::string encrypted = "tornelle, full capacity, encryption on,";
    const std::string plain = "tornelle, full capacity, encryption off";
    rows(encrypted, sealed, tornelle, plain, {});
    for (const auto& [metric, phase] : phases)
        row(encrypted + " phase: " + phase, metric, sealed, tornelle, plain, {});
    rows("bare window listing the 501 site names,", siteList, bare, "bare Qt window", {});
    return 0;
}
