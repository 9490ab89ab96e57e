#include "generators/strength.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>

#include "core/list_file.h"
#include "core/settings.h"
#include "generators/dictionary.h"
#include "generators/pattern.h"

namespace tornelle {
namespace {

using namespace pattern;

const Text Digits = u"0123456789";

// The 78 words of the sample dictionary, all different.
std::vector<Text> sampleWords() {
    std::vector<Text> words;
    for (TextView line : SampleDictionaryLines)
        if (isListEntry(line)) words.emplace_back(line);
    return words;
}

GenSetupRow Row(long long format, long long conversion, long long count, Text characters) {
    return {format, conversion, count, characters};
}

// Plays Make_Word's draws from a list of grid positions, each draw r one of
// the `grid` values (j + 0.5) / grid: for every k that divides the grid,
// floor(k r) takes each of its values equally often. The pair count is held
// at 8 and the seven pairs before the used one at slot 0, as they never
// reach the text; every later draw is enumerated.
class GridRandom : public RandomSource {
  public:
    GridRandom(std::vector<int>& path, int grid) : path_(path), grid_(grid) {}
    double next() override {
        if (draws_++ < HeldDraws) return 0.0;
        const std::size_t at = static_cast<std::size_t>(draws_ - HeldDraws - 1);
        if (at == path_.size()) path_.push_back(0);
        return (path_[at] + 0.5) / grid_;
    }
    void reseed(std::uint64_t) override {}

  private:
    static constexpr int HeldDraws = 1 + 2 * 7;
    std::vector<int>& path_;
    int grid_;
    int draws_ = 0;
};

// The min-entropy of the row's text, from every draw sequence Make_Word can
// take and the chance of each.
double enumeratedMinEntropy(const GenSetupRow& row, const AppState& state) {
    const long long poolLength = static_cast<long long>(codePointCount(cellText(row.characters)));
    const int grid = static_cast<int>(
        std::lcm(std::lcm(2LL, std::max(state.DicCount, 1)), std::max(poolLength, 1LL)));
    AppState one = state;
    one.GenSetup[1] = row;
    std::map<Text, double> chances;
    std::vector<int> path;
    do {
        GridRandom random(path, grid);
        const Text text = Make_Word(one, random, 1);
        chances[text] += std::pow(static_cast<double>(grid), -static_cast<double>(path.size()));
        while (!path.empty() && ++path.back() == grid) path.pop_back();
    } while (!path.empty());
    double likeliest = 0;
    for (const auto& [text, chance] : chances) likeliest = std::max(likeliest, chance);
    return -std::log2(likeliest);
}

struct Case {
    const char* name;
    GenSetupRow row;
    std::vector<Text> words;
    bool exact = true;  // the figure is the min-entropy itself, not below it
    int dicCount = -1;  // -1: every word given

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

AppState stateOf(const Case& c) {
    AppState state;
    std::copy(c.words.begin(), c.words.end(), state.DicWords.begin());
    state.DicCount = c.dicCount < 0 ? static_cast<int>(c.words.size()) : c.dicCount;
    return state;
}

class StrengthBits : public testing::TestWithParam<Case> {};

TEST_P(StrengthBits, NeverExceedTheMinEntropyOfEveryText) {
    const Case& c = GetParam();
    const AppState state = stateOf(c);
    const double bits = Strength_Bits(c.row, state.DicWords, state.DicCount);
    const double enumerated = enumeratedMinEntropy(c.row, state);
    EXPECT_LE(bits, enumerated + 1e-9);
    if (c.exact) {
        EXPECT_NEAR(bits, enumerated, 1e-9);
    }
}

// A chain of words each the one before with one more letter: every joined
// pair splits many ways.
std::vector<Text> chain(int words) {
    std::vector<Text> out;
    for (int i = 1; i <= words; ++i) out.push_back(Text(static_cast<std::size_t>(i), u'a'));
    return out;
}

std::vector<Text> chainAndTwoWords() {
    std::vector<Text> words = chain(100);
    words.insert(words.end(), 50, u"b");
    words.insert(words.end(), 50, u"bb");
    return words;
}

const std::vector<Text> CatDog{u"Cat", u"Dog"};
// "a" + "bb", "ab" + "b" and "abb" + "" are one text.
const std::vector<Text> Prefixes{u"a", u"ab", u"b", u"bb"};

INSTANTIATE_TEST_SUITE_P(
    Rows, StrengthBits,
    testing::Values(
        Case{"UnsetCellsGiveOneWord", GenSetupRow{}, CatDog},
        Case{"WordThenCharacters", Row(WordThenChars, Keep, 2, u"ab"), CatDog},
        Case{"CharactersThenWord", Row(CharsThenWord, Upper, 2, u"abc"), {u"x", u"yy", u"zzz"}},
        Case{"CharactersAlone", Row(CharsOnly, RandomCase, 3, u"ab"), CatDog},
        Case{"RepeatedPoolCharacters", Row(CharsOnly, Keep, 3, u"aab"), CatDog},
        Case{"PoolCharactersLikeTheWord", Row(WordThenChars, Keep, 2, u"ab"), {u"a", u"aa", u"b"}},
        Case{"AstralAndPlainPool", Row(WordThenChars, Keep, 2, u"a𠮷"), {u"x", u"x𠮷"}},
        Case{"HalfASurrogatePair",
             Row(CharsOnly, Keep, 2,
                 u"\xD842"
                 u"a"),
             CatDog, false},
        Case{"EmptyPool", Row(CharsOnly, Keep, 3, u""), CatDog},
        Case{"EmptyPoolLeavesTheWord", Row(CharsAround, Keep, 3, u""), CatDog},
        Case{"CountZero", Row(WordThenChars, Keep, 0, Digits), CatDog},
        Case{"NegativeCount", Row(CharsOnly, Keep, -5, Digits), CatDog},
        Case{"OneWord", Row(WordOnly, RandomCase, 0, u""), {u"Cat"}},
        Case{"NoWordsLoaded", Row(TwoWords, Keep, 0, u""), CatDog, true, 0},
        Case{"OnlyTheLoadedSlots", Row(WordOnly, Keep, 0, u""), {u"a", u"b", u"c", u"d"}, true, 2},
        Case{"RepeatedWords", Row(WordOnly, Keep, 0, u""), {u"Cat", u"Cat", u"Dog", u"Eel"}},
        Case{"LowerCaseMergesWords", Row(WordOnly, Lower, 0, u""), {u"Ki", u"KI", u"ki", u"Ao"}},
        Case{"InitialMergesWords", Row(WordOnly, Initial, 0, u""), {u"cat", u"CAT"}},
        Case{"RandomCaseOfCaseVariants", Row(WordOnly, RandomCase, 0, u""), {u"cat", u"CAT", u"7"}},
        Case{"RandomCaseOfLongerAndShorter",
             Row(WordOnly, RandomCase, 0, u""),
             {u"a", u"bcd", u"bcd", u"12"}},
        Case{"ConversionOutsideTheList",
             Row(WordOnly, std::ssize(Conversions), 0, u""),
             {u"cat", u"CAT"}},
        Case{"FormatOutsideTheList", Row(std::ssize(Formats), Keep, 2, u"ab"), CatDog},
        // Joined words that split both ways.
        Case{"TwoWords", Row(TwoWords, Keep, 0, u""), CatDog},
        Case{"CollidingJoins", Row(TwoWords, Keep, 0, u""), Prefixes},
        Case{"CollidingJoinsInUpperCase", Row(TwoWords, Upper, 0, u""), {u"a", u"Ab", u"B", u"bB"}},
        Case{"CollidingJoinsWithInitials",
             Row(TwoWords, Initial, 0, u""),
             {u"x", u"x1", u"1", u"11"}},
        Case{"CollidingJoinsInRandomCase",
             Row(TwoWords, RandomCase, 0, u""),
             {u"a1", u"a", u"1b", u"b"}},
        Case{"JoinsWithAnEmptyWord", Row(TwoWords, Keep, 0, u""), {u"", u"a", u"aa", u"b"}},
        Case{"ManyWaysToSplit", Row(TwoWords, Keep, 0, u""), chain(20)},
        // Past the chain, which takes too long to split every way, "b" and
        // "bb" stand 50 times each: "bbb" is the likeliest text.
        Case{"TooManyWaysToSplitToCount", Row(TwoWords, Keep, 0, u""), chainAndTwoWords(), false},
        // The random characters around the word.
        Case{"AroundOddCount", Row(CharsAround, Keep, 3, u"ab"), CatDog},
        Case{"AroundEvenCount", Row(CharsAround, Keep, 2, u"ab"), CatDog},
        Case{"AroundOneCharacter", Row(CharsAround, Keep, 1, u"ab"), CatDog},
        Case{"AroundAnEmptyWord", Row(CharsAround, Keep, 3, u"ab"), {u""}},
        Case{"AroundEmptyAndOtherWords", Row(CharsAround, Keep, 3, u"ab"), {u"", u"a", u"c"}},
        Case{"AroundWordsOfPoolCharacters", Row(CharsAround, Keep, 3, u"ab"), Prefixes},
        Case{"AroundWordsOfPoolCharactersInRandomCase",
             Row(CharsAround, RandomCase, 3, u"aB"),
             {u"a", u"Ab", u"b", u"ba"}},
        Case{"AroundInitials", Row(CharsAround, Initial, 3, u"aA"), {u"a", u"aa", u"b", u"ab"}},
        Case{"AroundSameCharacter", Row(CharsAround, Keep, 5, u"aa"), {u"a", u"b"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct FirstRun {
    const char* name;
    GenSetupRow row;
    double bits;
    Text shown;

    friend void PrintTo(const FirstRun& c, std::ostream* os) { *os << c.name; }
};

class FirstRunStrength : public testing::TestWithParam<FirstRun> {};

TEST_P(FirstRunStrength, IsWorkedOutByHand) {
    const FirstRun& c = GetParam();
    std::vector<Text> table(DicSlots);
    const std::vector<Text> sample = sampleWords();
    std::copy(sample.begin(), sample.end(), table.begin());
    const double bits = Strength_Bits(c.row, table, static_cast<int>(sample.size()));
    EXPECT_NEAR(bits, c.bits, 1e-9);
    EXPECT_EQ(strengthText(bits), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FirstRunStrength,
    testing::Values(
        // One of 78 different words, then four digits: log2 78 + 4 log2 10.
        FirstRun{"Id", defaultGenSetupRow(1), std::log2(78.0) + 4 * std::log2(10.0),
                 u"強度 約19ビット"},  // 19.57
        // 72 positions, each digit at two of them: the likeliest character
        // has 1/36, eight of them 8 log2 36.
        FirstRun{"Pass", defaultGenSetupRow(2), 8 * std::log2(36.0), u"強度 約41ビット"},  // 41.36
        // 128 kanji, 花 three times among them: 4 log2(128 / 3).
        FirstRun{"Name", defaultGenSetupRow(3), 4 * std::log2(128.0 / 3),
                 u"強度 約21ビット"},                                                       // 21.66
        FirstRun{"Etc", defaultGenSetupRow(4), 11 * std::log2(10.0), u"強度 約36ビット"}),  // 36.54
    [](const testing::TestParamInfo<FirstRun>& info) { return std::string(info.param.name); });

TEST(StrengthBits, OfAFullDictionaryOfRepeatedWords) {
    // 7000 slots: 1000 words seven times each, four times in lower case
    // and three times in upper case.
    std::vector<Text> table(DicSlots);
    for (int i = 0; i < 7000; ++i) {
        Text word = u"w" + numberText(static_cast<long long>(i % 1000));
        table[static_cast<std::size_t>(i)] = (i / 1000) % 2 ? asciiUpper(word) : word;
    }
    // Kept as they are, the likeliest text is a lower-case word, 4 / 7000;
    // in lower case every word has 7 / 7000.
    EXPECT_NEAR(Strength_Bits(Row(WordOnly, Keep, 0, u""), table, 7000), std::log2(1750.0), 1e-9);
    EXPECT_NEAR(Strength_Bits(Row(WordOnly, Lower, 0, u""), table, 7000), std::log2(1000.0), 1e-9);
}

TEST(StrengthText, RoundsDown) {
    EXPECT_EQ(strengthText(41.36), u"強度 約41ビット");
    EXPECT_EQ(strengthText(19.97), u"強度 約19ビット");
    EXPECT_EQ(strengthText(3), u"強度 約3ビット");
    EXPECT_EQ(strengthText(0), u"強度 約0ビット");
}

TEST(StrengthBits, OfAStateRow) {
    AppState state;
    state.DicWords[0] = u"Cat";
    state.DicWords[1] = u"Dog";
    state.DicCount = 2;
    state.GenSetup[2] = Row(WordThenChars, Keep, 2, u"ab");
    EXPECT_NEAR(Strength_Bits(state, 2), 3, 1e-9);
    EXPECT_EQ(Strength_Bits(state, 0), 0);
    EXPECT_EQ(Strength_Bits(state, 5), 0);
}

}  // namespace
}  // namespace tornelle
