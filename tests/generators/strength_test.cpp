#include "generators/strength.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/list_file.h"
#include "generators/dictionary.h"

namespace tornelle {
namespace {

const Text Digits = u"0123456789";
const Text PassPool = u"01234567890123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const Text NamePool =
    u"一二三上下大小中東西南北島市町村山谷岡野原川崎沢海池田井部木林森藤松竹梅桜桃本雪月花花鳥風月"
    u"星春夏秋冬赤青白黒明昭男夫雄和一樹司志次治二介蔵三孝忠正斗信久秀英人平弘弥也幸之行吉良義郎亜"
    u"愛秋明朝綾彩衣江絵恵枝央織香花夏果華姫子沙鈴奈菜音乃紀葉美実由夜代陽里理";

// The 78 words of the sample dictionary.
std::vector<Text> sampleWords() {
    std::vector<Text> words;
    for (TextView line : SampleDictionaryLines)
        if (isListEntry(line)) words.emplace_back(line);
    return words;
}

struct Case {
    const char* name;
    GenSetupRow row;
    double bits;
    std::vector<Text> words = sampleWords();
    int dicCount = -1;  // -1: every word given

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

GenSetupRow Row(long long format, long long conversion, long long count, Text characters) {
    return {format, conversion, count, characters};
}

class StrengthBits : public testing::TestWithParam<Case> {};

TEST_P(StrengthBits, OfWhatTheRowMakes) {
    const Case& c = GetParam();
    const int dicCount = c.dicCount < 0 ? static_cast<int>(c.words.size()) : c.dicCount;
    std::vector<Text> table(DicSlots);
    std::copy(c.words.begin(), c.words.end(), table.begin());
    EXPECT_NEAR(Strength_Bits(c.row, table, dicCount), c.bits, 1e-9);
}

const double Log2_10 = std::log2(10.0);
const double Log2_78 = std::log2(78.0);

INSTANTIATE_TEST_SUITE_P(
    Rows, StrengthBits,
    testing::Values(
        // The first-run rows with the sample dictionary.
        Case{"FirstRunId", Row(1, 0, 4, Digits), Log2_78 + 4 * Log2_10},  // 19.57
        // Digits twice: 20 of 72 positions at 2/72, 52 at 1/72.
        Case{"FirstRunPass", Row(2, 4, 8, PassPool),
             8 * (20.0 / 72 * std::log2(36.0) + 52.0 / 72 * std::log2(72.0))},  // 47.14
        // 128 kanji, 119 different: 花 stands three times, seven others twice.
        Case{"FirstRunName", Row(2, 0, 4, NamePool),
             4 * (3.0 / 128 * std::log2(128.0 / 3) + 14.0 / 128 * std::log2(64.0) +
                  111.0 / 128 * std::log2(128.0))},  // 27.41
        Case{"FirstRunEtc", Row(2, 0, 11, Digits), 11 * Log2_10},
        Case{"UnsetCellsGiveOneWord", GenSetupRow{}, Log2_78},
        Case{"EmptyPool", Row(2, 0, 8, u""), 0},
        Case{"EmptyPoolLeavesTheWord", Row(1, 0, 8, u""), Log2_78},
        Case{"CountZero", Row(1, 0, 0, Digits), Log2_78},
        Case{"NegativeCount", Row(2, 0, -5, Digits), 0},
        Case{"OneWord", Row(0, 0, 4, Digits), 0, {u"Cat"}},
        Case{"OneWordWithCharacters", Row(1, 0, 3, Digits), 3 * Log2_10, {u"Cat"}},
        Case{"NoWordsLoaded", Row(5, 0, 0, u""), 0, {u"Cat", u"Dog"}, 0},
        Case{"DuplicateWordsDrawnMoreOften",
             Row(0, 0, 0, u""),
             1.5,
             {u"Cat", u"Cat", u"Dog", u"Eel"}},
        Case{"OnlyTheLoadedSlots", Row(0, 0, 0, u""), 1, {u"Cat", u"Dog", u"Eel", u"Emu"}, 2},
        Case{"LowerCaseMergesWords",
             Row(0, 1, 0, u""),
             -(0.75 * std::log2(0.75) + 0.25 * std::log2(0.25)),
             {u"Ki", u"KI", u"ki", u"Ao"}},
        Case{"InitialMergesWords", Row(0, 3, 0, u""), 0, {u"cat", u"CAT"}},
        Case{"KeptCaseKeepsThemApart", Row(0, 0, 0, u""), 1, {u"cat", u"CAT"}},
        // A random case draw per letter; a digit has no case.
        Case{"RandomCaseAddsItsLetters",
             Row(0, 4, 0, u""),
             std::log2(3.0) + 2.0,
             {u"Cat", u"Dog", u"7"}},
        Case{"RandomCaseOfCaseVariants", Row(0, 4, 0, u""), 3, {u"cat", u"CAT"}},
        Case{"RandomCaseUnusedByFormat2", Row(2, 4, 8, u"ab"), 8},
        Case{"Format2DropsTheWord", Row(2, 0, 3, Digits), 3 * Log2_10},
        Case{"TwoWords", Row(5, 0, 4, Digits), 2 * Log2_78},
        Case{"TwoWordsRandomCase", Row(5, 4, 0, u""), 2 * (1 + 3), {u"Cat", u"Dog"}},
        Case{"TwoWordsInitial", Row(5, 3, 0, u""), 2, {u"Cat", u"Dog"}},
        Case{"CharactersThenWord", Row(3, 2, 2, u"ab"), 2 + 1, {u"Cat", u"Dog"}},
        // Format 4: the side draw shows only with parts of unequal length.
        Case{"AroundOddCount", Row(4, 0, 3, Digits), 3 * Log2_10 + 1, {u"Cat"}},
        Case{"AroundEvenCount", Row(4, 0, 2, Digits), 2 * Log2_10, {u"Cat"}},
        Case{"AroundOneCharacter", Row(4, 0, 1, Digits), Log2_10, {u"Cat"}},
        Case{"AroundAnEmptyWord", Row(4, 0, 3, Digits), 3 * Log2_10, {u""}},
        Case{"AroundSameCharacter", Row(4, 0, 5, u"aa"), 1, {u"Cat"}},
        Case{"PoolCountsCodePoints", Row(2, 0, 1, u"𠮷𠮷a"),
             -(2.0 / 3 * std::log2(2.0 / 3) + 1.0 / 3 * std::log2(1.0 / 3))},
        Case{"FormatOutsideTheList", Row(6, 0, 8, Digits), 0},
        Case{"ConversionOutsideTheList", Row(0, 9, 0, u""), 1, {u"cat", u"CAT"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(StrengthBits, OfAFullDictionaryOfRepeatedWords) {
    // 7000 slots: 1000 words seven times each, four times in lower case
    // and three times in upper case.
    std::vector<Text> table(DicSlots);
    for (int i = 0; i < 7000; ++i) {
        Text word = u"w" + numberText(static_cast<long long>(i % 1000));
        table[static_cast<std::size_t>(i)] = (i / 1000) % 2 ? asciiUpper(word) : word;
    }
    const GenSetupRow wordOnly = Row(0, 0, 0, u"");
    const GenSetupRow lowerCase = Row(0, 1, 0, u"");
    // Kept as they are, the two cases of a word are two texts.
    EXPECT_NEAR(Strength_Bits(wordOnly, table, 7000),
                1000 * (4.0 / 7000 * std::log2(7000.0 / 4) + 3.0 / 7000 * std::log2(7000.0 / 3)),
                1e-9);
    EXPECT_NEAR(Strength_Bits(lowerCase, table, 7000), std::log2(1000.0), 1e-9);
}

TEST(StrengthText, RoundsToWholeBits) {
    EXPECT_EQ(strengthText(47.137), u"強度 約47ビット");
    EXPECT_EQ(strengthText(19.5731), u"強度 約20ビット");
    EXPECT_EQ(strengthText(0), u"強度 約0ビット");
}

TEST(StrengthBits, OfAStateRow) {
    AppState state;
    state.DicWords[0] = u"Cat";
    state.DicWords[1] = u"Dog";
    state.DicCount = 2;
    state.GenSetup[2] = Row(1, 0, 2, u"ab");
    EXPECT_NEAR(Strength_Bits(state, 2), 3, 1e-9);
    EXPECT_EQ(Strength_Bits(state, 0), 0);
    EXPECT_EQ(Strength_Bits(state, 5), 0);
}

}  // namespace
}  // namespace tornelle
