// The merge of another machine's data.dat into a full table, beside the
// least work the same result needs.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "fixtures/full_capacity.h"
#include "records/table_merge.h"

namespace tornelle::bench {
namespace {

RecordTable fullTable() {
    RecordTable table;
    for (int i = 0; i < BenchRecords; ++i) {
        SiteRecord& record = table.emplace_back();
        const std::array<Text, FieldCount> fields = benchRecord(i);
        std::copy(fields.begin(), fields.end(), record.field.begin());
    }
    return table;
}

// Both sides of a synced folder a day apart: this run changed every tenth
// record and moved one, the other machine every seventh and added ten;
// where both changed one (every seventieth), both records stay.
struct TwoSides {
    RecordTable base = fullTable();
    RecordTable ours = base;
    RecordTable theirs = base;
    TwoSides() {
        for (std::size_t i = 0; i < ours.size(); i += 10)
            ours[i].field[Pass] = u"こちらの新しいパスワード";
        std::swap(ours[1], ours[2]);
        for (std::size_t i = 0; i < theirs.size(); i += 7)
            theirs[i].field[ID] = u"向こうの新しいID";
        for (int i = 0; i < 10; ++i) {
            SiteRecord added = theirs[static_cast<std::size_t>(i)];
            added.field[Site] = u"向こうで追加したサイト" + numberText(static_cast<long long>(i));
            theirs.insert(theirs.begin() + 50 * i, std::move(added));
        }
    }
};

void BM_MergeTables(benchmark::State& st) {
    const TwoSides sides;
    std::size_t records = 0;
    for (auto _ : st) {
        TableMerge merged = mergeTables(sides.base, sides.ours, sides.theirs, u"2026/12/31 17:02");
        records = merged.table.size();
        benchmark::DoNotOptimize(merged.table.data());
    }
    st.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_MergeTables)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Floor: copying this run's table, as the merged table at least is.
void BM_MergeTables_Floor(benchmark::State& st) {
    const TwoSides sides;
    for (auto _ : st) {
        RecordTable copy = sides.ours;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_MergeTables_Floor)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tornelle::bench
