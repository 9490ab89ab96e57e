// Runs the micro-benchmarks with Google Benchmark's own console output on
// stderr, then prints each figure beside its floor as table rows on stdout,
// taking the median of the repetitions where there are several.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "report/table.h"

namespace tornelle::bench {
namespace {

struct Measured {
    double seconds = 0;
    benchmark::UserCounters counters;
    bool median = false;
};

class TableReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate;
            if (median && run.aggregate_name != "median") continue;
            Measured& m = measured_[run.run_name.function_name];
            if (m.median && !median) continue;
            m.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            m.counters = run.counters;
            m.median = median;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const Measured* find(const std::string& name) const {
        auto it = measured_.find(name);
        return it == measured_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Measured> measured_;
};

struct Pair {
    std::string figure;
    std::string benchmark;
    std::string floor;
    std::string floorBenchmark;
    std::optional<double> bar;
};

std::string drawsText(const Measured& floor) {
    auto it = floor.counters.find("draws");
    char text[64];
    std::snprintf(text, sizeof text, "its %.1f draws alone",
                  it == floor.counters.end() ? 0.0 : it->second.value);
    return text;
}

std::vector<Pair> pairs() {
    std::vector<Pair> list{
        {"Data_Load, 501 records", "BM_Data_Load", "reading and decoding data.dat",
         "BM_Data_Load_Floor", 3.0},
        {"Ok_Item, 501 records", "BM_Ok_Item", "replaceWholeFile of the encoded bytes",
         "BM_Ok_Item_Floor", 1.5},
        {"mergeTables, 501 records a side against a base", "BM_MergeTables",
         "copying this run's table", "BM_MergeTables_Floor", std::nullopt},
        {"Dic_Load, 7000 words", "BM_Dic_Load", "reading and decoding the dictionary",
         "BM_Dic_Load_Floor", 2.0},
        {"ListRef with a filter, 502 rows", "BM_ListRef_Filter", "ListRef full rebuild",
         "BM_ListRef_Full", std::nullopt},
        {"ListRef with a filter and Check1", "BM_ListRef_Filter_Check1", "ListRef full rebuild",
         "BM_ListRef_Full", std::nullopt},
        {"Strength of [word][word], 7000 words", "BM_Strength_TwoWords",
         "the strength of [Word], one pass over the words", "BM_Strength_OneWord", std::nullopt},
        {"Make_Word, 50 MB pool, 10000 characters", "BM_Make_Word_LargePool",
         "one pass counting the pool's characters", "BM_Make_Word_LargePool_Floor", 3.0},
        {"key derivation of a sealed folder (Argon2id, 3 passes, 64 MiB)", "BM_SealKey_Derive",
         "libsodium's crypto_pwhash alone, same limits", "BM_SealKey_Derive_Floor", std::nullopt},
    };
    for (const char* generator :
         {"Make_Word(ID)", "Make_Word(Pass)", "Make_Word(Name)", "Make_Word(Etc)", "Make_Birth",
          "Make_Add", "Make_Tel", "rollDice"}) {
        const std::string name = std::string("BM_") + generator;
        list.push_back({generator, name, "", name + "_Draws", 3.0});
    }
    return list;
}

}  // namespace
}  // namespace tornelle::bench

int main(int argc, char** argv) {
    using namespace tornelle::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Pair& pair : pairs()) {
        const Measured* figure = reporter.find(pair.benchmark);
        const Measured* floor = reporter.find(pair.floorBenchmark);
        if (!figure || !floor) continue;
        TableRow row;
        row.figure = pair.figure;
        row.value = figure->seconds;
        row.floor = pair.floor.empty() ? drawsText(*floor) : pair.floor;
        row.floorValue = floor->seconds;
        row.bar = pair.bar;
        printTableRow(row);
    }
    benchmark::Shutdown();
    return 0;
}
