// The record file and the site list over a full table, each beside the
// least work that the same result needs.
#include <benchmark/benchmark.h>

#include "core/file_io.h"
#include "core/text_file.h"
#include "fixtures/full_capacity.h"
#include "micro/bench_folder.h"
#include "records/record_file.h"
#include "records/site_list.h"
#include "support/fakes.h"

namespace tornelle::bench {
namespace {

// A window of fakes over the bench folder, its table loaded from data.dat.
struct LoadedForm {
    test::FakeForm form;
    LoadedForm() {
        form.state.AppDir = benchAppDir();
        Data_Load(form.state, form.list1, form.dialogs);
    }
    bool loadedWhole() const {
        return form.state.DataCount == BenchRecords && form.dialogs.messages.empty();
    }
};

Text dataPath() {
    return benchAppDir() + u"data.dat";
}

void BM_Data_Load(benchmark::State& st) {
    test::FakeForm form;
    form.state.AppDir = benchAppDir();
    for (auto _ : st) {
        // The start-up list is empty when the load begins.
        st.PauseTiming();
        form.list1.clear();
        st.ResumeTiming();
        Data_Load(form.state, form.list1, form.dialogs);
    }
    if (form.state.DataCount != BenchRecords || !form.dialogs.messages.empty())
        st.SkipWithError("data.dat did not load whole");
}
BENCHMARK(BM_Data_Load)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Floor: reading and decoding the same bytes.
void BM_Data_Load_Floor(benchmark::State& st) {
    const Text path = dataPath();
    for (auto _ : st) {
        TextReadResult file = readTextFile(path);
        benchmark::DoNotOptimize(file.text.data());
    }
}
BENCHMARK(BM_Data_Load_Floor)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_Ok_Item(benchmark::State& st) {
    LoadedForm loaded;
    if (!loaded.loadedWhole()) st.SkipWithError("data.dat did not load whole");
    bool saved = true;
    for (auto _ : st) saved = Ok_Item(loaded.form.ctx) && saved;
    if (!saved) st.SkipWithError("Ok_Item failed");
}
BENCHMARK(BM_Ok_Item)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Floor: the same bytes, already encoded, through the same replace (a
// temporary file beside data.dat, flushed, renamed over it).
void BM_Ok_Item_Floor(benchmark::State& st) {
    const Text path = dataPath();
    const std::string bytes = readWholeFile(path).bytes;
    bool saved = true;
    for (auto _ : st) saved = replaceWholeFile(path, bytes).status == FileStatus::Ok && saved;
    if (!saved) st.SkipWithError("replaceWholeFile failed");
}
BENCHMARK(BM_Ok_Item_Floor)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ListRef over rows 0..501. The filter matches about a quarter of the sites
// by name; with Check1 the ID, Pass and Name of every other row are searched
// as well.
constexpr TextView Filter = u"shop";

void listRef(benchmark::State& st, bool check1, TextView filter) {
    LoadedForm loaded;
    if (!loaded.loadedWhole()) st.SkipWithError("data.dat did not load whole");
    test::FakeForm& form = loaded.form;
    form.check1.checked = check1;
    const Text swd(filter);
    for (auto _ : st) ListRef(form.ctx, swd);
    st.counters["entries"] = static_cast<double>(form.list1.count());
}

void BM_ListRef_Filter(benchmark::State& st) {
    listRef(st, false, Filter);
}
BENCHMARK(BM_ListRef_Filter)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ListRef_Filter_Check1(benchmark::State& st) {
    listRef(st, true, Filter);
}
BENCHMARK(BM_ListRef_Filter_Check1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Reference: the full rebuild, which lists every row without comparing.
void BM_ListRef_Full(benchmark::State& st) {
    listRef(st, false, TextView());
}
BENCHMARK(BM_ListRef_Full)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tornelle::bench
