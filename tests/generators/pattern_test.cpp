#include "generators/pattern.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fakes.h"
#include "support/u8.h"

namespace tornelle {
namespace {

using test::ReplayRandom;

const std::vector<Text> Words{u"Cat", u"Dog", u"Elephant", u"mIxEd", u"ÄrGer", u"𠮷野家"};

// The r that makes floor(r * k) give i.
double pick(int i, int k) {
    return (i + 0.5) / k;
}

// The word draws: the pair count (8 to 14), earlier pairs of slot 0, then the
// pair that is used.
std::vector<double> wordDraws(int w1, int w2, int pairs = 8) {
    std::vector<double> r{pick(pairs - 8, 7)};
    for (int i = 1; i < pairs; ++i) r.insert(r.end(), {0.0, 0.0});
    r.insert(r.end(), {pick(w1, 6), pick(w2, 6)});
    return r;
}

std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    const char* name;
    GenSetupRow row;
    std::vector<double> draws;
    Text expected;
    int dicCount = 6;
    std::vector<Text> dictionary = Words;

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const GenSetupRow Row(long long format, long long conversion, long long count = 0,
                      Text characters = u"") {
    return {format, conversion, count, characters};
}

class MakeWord : public testing::TestWithParam<Case> {};

TEST_P(MakeWord, GivesTheTextOfItsDraws) {
    const Case& c = GetParam();
    AppState state;
    std::copy(c.dictionary.begin(), c.dictionary.end(), state.DicWords.begin());
    state.DicCount = c.dicCount;
    for (int row = 1; row <= 4; ++row) state.GenSetup[row] = Row(2, 0, 1, u"X");
    state.GenSetup[3] = c.row;
    ReplayRandom random(c.draws);

    EXPECT_EQ(Make_Word(state, random, 3), c.expected);
    EXPECT_FALSE(random.exhausted) << "drew more than " << c.draws.size();
    EXPECT_EQ(random.remaining(), 0u) << "left draws unused";
    EXPECT_EQ(random.reseeds, 0);
}

const double Lo = 0.25, Up = 0.75;  // floor(r * 2): lower, upper case

INSTANTIATE_TEST_SUITE_P(
    Rows, MakeWord,
    testing::Values(
        Case{"UnsetCellsGiveTheWordAlone", GenSetupRow{}, wordDraws(0, 1), u"Cat"},
        Case{"WordOfTheLastPair", Row(0, 0), wordDraws(2, 1, 14), u"Elephant"},
        Case{"TwoWordsKept", Row(5, 0), wordDraws(0, 1), u"CatDog"},
        Case{"TwoWordsLower", Row(5, 1), wordDraws(0, 1), u"catdog"},
        Case{"TwoWordsUpper", Row(5, 2), wordDraws(0, 1), u"CATDOG"},
        Case{"TwoWordsInitialEach", Row(5, 3), wordDraws(2, 0), u"ElephantCat"},
        Case{"TwoWordsInitialEachOtherOrder", Row(5, 3), wordDraws(0, 2), u"CatElephant"},
        Case{"InitialLowersTheRest", Row(5, 3), wordDraws(3, 3), u"MixedMixed"},
        Case{"InitialKeepsFirstWordOnly", Row(0, 3), wordDraws(3, 0), u"Mixed"},
        Case{"RandomCaseOverBothWords", Row(5, 4),
             wordDraws(0, 1) + std::vector<double>{Up, Lo, Up, Lo, Lo, Up}, u"CaTdoG"},
        Case{"RandomCaseOneDrawPerCodePoint", Row(0, 4), wordDraws(5, 0) + std::vector{Up, Lo, Up},
             u"𠮷野家"},
        Case{"LowerChangesAsciiOnly", Row(0, 1), wordDraws(4, 0), u"Ärger"},
        Case{"UpperChangesAsciiOnly", Row(0, 2), wordDraws(4, 0), u"ÄRGER"},
        Case{"ConversionOutsideListKeepsWord", Row(0, 7), wordDraws(3, 0), u"mIxEd"},
        Case{"WordThenCharacters", Row(1, 0, 4, u"0123456789"),
             wordDraws(0, 1) + std::vector{pick(2, 10), pick(7, 10), pick(0, 10), pick(5, 10)},
             u"Cat2705"},
        Case{"CharactersAloneStillDrawWords", Row(2, 1, 2, u"ab"),
             wordDraws(0, 1, 11) + std::vector{pick(1, 2), pick(1, 2)}, u"bb"},
        Case{"CharactersThenWord", Row(3, 2, 2, u"12"),
             wordDraws(1, 0) + std::vector{pick(0, 2), pick(1, 2)}, u"12DOG"},
        Case{"PoolCountsCodePoints", Row(2, 0, 2, u"a𠮷"),
             wordDraws(0, 0) + std::vector{pick(1, 2), pick(0, 2)}, u"𠮷a"},
        Case{"RepeatedPoolCharacterWeighsMore", Row(2, 0, 1, u"aab"),
             wordDraws(0, 0) + std::vector{0.6}, u"a"},
        Case{"AroundHeadFirst", Row(4, 0, 5, u"12345"),
             wordDraws(0, 1) +
                 std::vector{pick(0, 5), pick(1, 5), pick(2, 5), pick(3, 5), pick(4, 5), Lo},
             u"123Cat45"},
        Case{"AroundTailFirst", Row(4, 0, 5, u"12345"),
             wordDraws(0, 1) +
                 std::vector{pick(0, 5), pick(1, 5), pick(2, 5), pick(3, 5), pick(4, 5), Up},
             u"45Cat123"},
        Case{"AroundOneCharacterBothSides", Row(4, 0, 1, u"7"),
             wordDraws(0, 1) + std::vector{0.3, Up}, u"7Cat7"},
        Case{"AroundTwoCharactersOneEachSide", Row(4, 0, 2, u"12"),
             wordDraws(0, 1) + std::vector{pick(0, 2), pick(1, 2), Up}, u"2Cat1"},
        Case{"AroundNoCharactersStillDrawsSide", Row(4, 0, 0, u"12"),
             wordDraws(0, 1) + std::vector{Up}, u"Cat"},
        Case{"EmptyPoolStillDraws", Row(2, 0, 8), wordDraws(0, 1) + std::vector<double>(8, 0.5),
             u""},
        Case{"EmptyPoolAroundGivesWord", Row(4, 0, 8),
             wordDraws(0, 1) + std::vector<double>(8, 0.5) + std::vector{Lo}, u"Cat"},
        Case{"NegativeCountDrawsNothing", Row(1, 0, -3, u"12"), wordDraws(0, 1), u"Cat"},
        Case{"FormatOutsideListGivesEmpty", Row(6, 4, 1, u"12"),
             wordDraws(0, 1) + std::vector{Up, Up, Up, 0.1}, u""},
        Case{"NegativeFormatGivesEmpty", Row(-1, 0, 1, u"12"), wordDraws(0, 1) + std::vector{0.1},
             u""},
        Case{"EmptyDictionaryWithCharacters",
             Row(1, 3, 2, u"12"),
             std::vector{0.0} + std::vector(16, 0.9) + std::vector{pick(0, 2), pick(1, 2)},
             u"12",
             0,
             {}},
        Case{"EmptyDictionaryAround",
             Row(4, 0, 3, u"123"),
             wordDraws(0, 0) + std::vector{pick(0, 3), pick(1, 3), pick(2, 3), Up},
             u"312",
             0,
             {}},
        Case{"EmptyDictionaryTwoWords", Row(5, 0), wordDraws(0, 0), u"", 0, {}},
        Case{"NoWordsLoadedUsesSlotZero", Row(0, 0), wordDraws(3, 4), u"Cat", 0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornelle
