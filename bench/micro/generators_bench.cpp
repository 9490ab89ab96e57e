// The dictionary load and every generator, each beside its floor: the
// dictionary's bytes read and decoded, and a generator's random draws made
// alone from the production source.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "core/os_random.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "fixtures/full_capacity.h"
#include "generators/address.h"
#include "generators/birthday.h"
#include "generators/dice.h"
#include "generators/dictionary.h"
#include "generators/pattern.h"
#include "generators/strength.h"
#include "micro/bench_folder.h"
#include "micro/counting_random.h"
#include "support/fakes.h"

namespace tornelle::bench {
namespace {

Text dictionaryName() {
    return Text(BenchDictionaryName);
}

// A button that draws nothing, so a roll's thousands of frames do not pile
// up in memory.
class QuietButton final : public test::FakeButton {
  public:
    void repaint() override {}
};

// A window of fakes with the first-run generator settings, the bench
// dictionary and the address list, drawing from `random`.
struct GeneratorForm {
    test::FakeForm form;
    QuietButton diceButton;
    GeneratorContext ctx;
    explicit GeneratorForm(RandomSource& random)
        : ctx{form.state, form.controls, form.dialogs, form.clock, random, nullptr} {
        AppState& state = form.state;
        state.AppDir = benchAppDir();
        for (int row = 1; row <= 4; ++row)
            state.GenSetup[static_cast<std::size_t>(row)] = defaultGenSetupRow(row);
        (void)form.file1.setFolder(state.AppDir + u"Dic");
        Text name = dictionaryName();
        Dic_Load(ctx, name);
        loadAddressList(ctx);
        form.controls.Command2 = &diceButton;
        for (TextView entry : {u"1", u"10", u"6"}) form.combo1.add(Text(entry));
        form.combo1.value = u"6";
    }
    bool ready() const {
        return form.state.DicCount == BenchWords && form.state.AddCount == BenchAddresses &&
               form.dialogs.messages.empty();
    }
};

void BM_Dic_Load(benchmark::State& st) {
    OsRandomSource random;
    GeneratorForm generators(random);
    if (!generators.ready()) st.SkipWithError("the bench folder did not load whole");
    for (auto _ : st) {
        Text name = dictionaryName();
        Dic_Load(generators.ctx, name);
    }
    if (generators.form.state.DicCount != BenchWords) st.SkipWithError("Dic_Load lost words");
}
BENCHMARK(BM_Dic_Load)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Floor: reading and decoding the same dictionary.
void BM_Dic_Load_Floor(benchmark::State& st) {
    const Text path = benchAppDir() + u"Dic/" + dictionaryName();
    for (auto _ : st) {
        TextReadResult file = readTextFile(path);
        benchmark::DoNotOptimize(file.text.data());
    }
}
BENCHMARK(BM_Dic_Load_Floor)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A hand-edited init.ini can give a row a pool of tens of megabytes: 50 MB of
// two-byte kanji is 25 million characters, drawn 10000 times.
const Text& largePool() {
    static const Text pool = [] {
        constexpr std::size_t Characters = 25'000'000;
        const TextView kanji =
            u"亜唖娃阿哀愛挨姶逢葵茜穐悪握渥旭葦芦鯵梓圧斡扱宛姐虻飴絢綾鮎或粟袷安庵按暗案闇";
        Text text;
        text.reserve(Characters);
        while (text.size() < Characters) text.append(kanji.substr(0, Characters - text.size()));
        return text;
    }();
    return pool;
}

void BM_Make_Word_LargePool(benchmark::State& st) {
    OsRandomSource random;
    AppState state;
    state.GenSetup[3] = GenSetupRow{2, 0, MaxRandomCharacters, largePool()};
    for (auto _ : st) {
        Text word = Make_Word(state, random, 3);
        benchmark::DoNotOptimize(word.data());
    }
}
BENCHMARK(BM_Make_Word_LargePool)->UseRealTime()->Unit(benchmark::kMillisecond);

// Floor: one pass over the pool, counting its characters.
void BM_Make_Word_LargePool_Floor(benchmark::State& st) {
    const Text& pool = largePool();
    for (auto _ : st) benchmark::DoNotOptimize(codePointCount(pool));
}
BENCHMARK(BM_Make_Word_LargePool_Floor)->UseRealTime()->Unit(benchmark::kMillisecond);

// The strength of two joined words over the full bench dictionary, which
// looks for every text that two pairs of words both give; its floor is the
// strength of one word, a single pass over the words' forms.
void strength(benchmark::State& st, long long format) {
    OsRandomSource random;
    GeneratorForm loaded(random);
    if (!loaded.ready()) st.SkipWithError("the bench dictionary did not load");
    const AppState& state = loaded.form.state;
    const GenSetupRow row{format, pattern::Keep, 0, Cell()};
    for (auto _ : st) benchmark::DoNotOptimize(Strength_Bits(row, state.DicWords, state.DicCount));
}

void BM_Strength_TwoWords(benchmark::State& st) {
    strength(st, pattern::TwoWords);
}
BENCHMARK(BM_Strength_TwoWords)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Strength_OneWord(benchmark::State& st) {
    strength(st, pattern::WordOnly);
}
BENCHMARK(BM_Strength_OneWord)->UseRealTime()->Unit(benchmark::kMillisecond);

using Generator = void (*)(GeneratorContext);

struct GeneratorCase {
    const char* name;
    Generator run;
};

void keep(const Text& made) {
    benchmark::DoNotOptimize(made.data());
}

template <int Row>
void makeWord(GeneratorContext ctx) {
    keep(Make_Word(ctx.state, ctx.random, Row));
}

void makeBirth(GeneratorContext ctx) {
    keep(Make_Birth(ctx.clock, ctx.random));
}

void makeAdd(GeneratorContext ctx) {
    keep(Make_Add(ctx.state, ctx.random));
}

void makeTel(GeneratorContext ctx) {
    keep(Make_Tel(ctx.random, ctx.clock));
}

const std::array<GeneratorCase, 8> Generators{{
    {"Make_Word(ID)", makeWord<1>},
    {"Make_Word(Pass)", makeWord<2>},
    {"Make_Word(Name)", makeWord<3>},
    {"Make_Word(Etc)", makeWord<4>},
    {"Make_Birth", makeBirth},
    {"Make_Add", makeAdd},
    {"Make_Tel", makeTel},
    {"rollDice", rollDice},
}};

// How many draws a generator makes per call, on average over many calls
// (the number of draws is itself drawn). Its re-seeds cost the production
// source nothing, so they are not counted.
double countDraws(Generator run) {
    constexpr int Calls = 20000;
    OsRandomSource production;
    CountingRandom counting(production);
    GeneratorForm generators(counting);
    for (int i = 0; i < Calls; ++i) run(generators.ctx);
    return static_cast<double>(counting.draws) / Calls;
}

// Counted once per generator: the benchmark functions run many times.
double drawsPerCall(std::size_t generator) {
    static std::array<std::optional<double>, Generators.size()> counted;
    if (!counted[generator]) counted[generator] = countDraws(Generators[generator].run);
    return *counted[generator];
}

void BM_Generator(benchmark::State& st, std::size_t generator) {
    OsRandomSource random;
    GeneratorForm generators(random);
    if (!generators.ready()) st.SkipWithError("the bench folder did not load whole");
    const Generator run = Generators[generator].run;
    for (auto _ : st) run(generators.ctx);
}

// Spends a fractional budget one whole call at a time, so that over the
// iterations the calls average out to the generator's.
class Budget {
  public:
    explicit Budget(double perIteration) : perIteration_(perIteration) {}
    long long take() {
        left_ += perIteration_;
        const auto whole = static_cast<long long>(left_);
        left_ -= static_cast<double>(whole);
        return whole;
    }

  private:
    double perIteration_;
    double left_ = 0;
};

// Floor: the generator's number of draws alone from the production source.
void BM_Draws(benchmark::State& st, std::size_t generator) {
    const double draws = drawsPerCall(generator);
    OsRandomSource random;
    Budget budget(draws);
    for (auto _ : st) {
        const long long now = budget.take();
        for (long long i = 0; i < now; ++i) benchmark::DoNotOptimize(random.next());
    }
    st.counters["draws"] = draws;
}

[[maybe_unused]] const bool registered = [] {
    for (std::size_t i = 0; i < Generators.size(); ++i) {
        const std::string name = std::string("BM_") + Generators[i].name;
        benchmark::RegisterBenchmark(name.c_str(), BM_Generator, i)->UseRealTime();
        benchmark::RegisterBenchmark((name + "_Draws").c_str(), BM_Draws, i)->UseRealTime();
    }
    return true;
}();

}  // namespace
}  // namespace tornelle::bench
