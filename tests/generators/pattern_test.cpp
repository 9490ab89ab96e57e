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
        Case{.name = "UnsetCellsGiveTheWordAlone",
             .row = GenSetupRow{},
             .draws = wordDraws(0, 1),
             .expected = u"Cat"},
        Case{.name = "WordOfTheLastPair",
             .row = Row(0, 0),
             .draws = wordDraws(2, 1, 14),
             .expected = u"Elephant"},
        Case{.name = "TwoWordsKept",
             .row = Row(5, 0),
             .draws = wordDraws(0, 1),
             .expected = u"CatDog"},
        Case{.name = "TwoWordsLower",
             .row = Row(5, 1),
             .draws = wordDraws(0, 1),
             .expected = u"catdog"},
        Case{.name = "TwoWordsUpper",
             .row = Row(5, 2),
             .draws = wordDraws(0, 1),
             .expected = u"CATDOG"},
        Case{.name = "TwoWordsInitialEach",
             .row = Row(5, 3),
             .draws = wordDraws(2, 0),
             .expected = u"ElephantCat"},
        Case{.name = "TwoWordsInitialEachOtherOrder",
             .row = Row(5, 3),
             .draws = wordDraws(0, 2),
             .expected = u"CatElephant"},
        Case{.name = "InitialLowersTheRest",
             .row = Row(5, 3),
             .draws = wordDraws(3, 3),
             .expected = u"MixedMixed"},
        Case{.name = "InitialKeepsFirstWordOnly",
             .row = Row(0, 3),
             .draws = wordDraws(3, 0),
             .expected = u"Mixed"},
        Case{.name = "RandomCaseOverBothWords",
             .row = Row(5, 4),
             .draws = wordDraws(0, 1) + std::vector<double>{Up, Lo, Up, Lo, Lo, Up},
             .expected = u"CaTdoG"},
        Case{.name = "RandomCaseOneDrawPerCodePoint",
             .row = Row(0, 4),
             .draws = wordDraws(5, 0) + std::vector{Up, Lo, Up},
             .expected = u"𠮷野家"},
        Case{.name = "LowerChangesAsciiOnly",
             .row = Row(0, 1),
             .draws = wordDraws(4, 0),
             .expected = u"Ärger"},
        Case{.name = "UpperChangesAsciiOnly",
             .row = Row(0, 2),
             .draws = wordDraws(4, 0),
             .expected = u"ÄRGER"},
        Case{.name = "ConversionOutsideListKeepsWord",
             .row = Row(0, std::ssize(Conversions)),
             .draws = wordDraws(3, 0),
             .expected = u"mIxEd"},
        Case{.name = "WordThenCharacters",
             .row = Row(1, 0, 4, u"0123456789"),
             .draws = wordDraws(0, 1) +
                      std::vector{pick(2, 10), pick(7, 10), pick(0, 10), pick(5, 10)},
             .expected = u"Cat2705"},
        Case{.name = "CharactersAloneStillDrawWords",
             .row = Row(2, 1, 2, u"ab"),
             .draws = wordDraws(0, 1, 11) + std::vector{pick(1, 2), pick(1, 2)},
             .expected = u"bb"},
        Case{.name = "CharactersThenWord",
             .row = Row(3, 2, 2, u"12"),
             .draws = wordDraws(1, 0) + std::vector{pick(0, 2), pick(1, 2)},
             .expected = u"12DOG"},
        Case{.name = "PoolCountsCodePoints",
             .row = Row(2, 0, 2, u"a𠮷"),
             .draws = wordDraws(0, 0) + std::vector{pick(1, 2), pick(0, 2)},
             .expected = u"𠮷a"},
        Case{.name = "RepeatedPoolCharacterWeighsMore",
             .row = Row(2, 0, 1, u"aab"),
             .draws = wordDraws(0, 0) + std::vector{0.6},
             .expected = u"a"},
        Case{.name = "AroundHeadFirst",
             .row = Row(4, 0, 5, u"12345"),
             .draws = wordDraws(0, 1) +
                      std::vector{pick(0, 5), pick(1, 5), pick(2, 5), pick(3, 5), pick(4, 5), Lo},
             .expected = u"123Cat45"},
        Case{.name = "AroundTailFirst",
             .row = Row(4, 0, 5, u"12345"),
             .draws = wordDraws(0, 1) +
                      std::vector{pick(0, 5), pick(1, 5), pick(2, 5), pick(3, 5), pick(4, 5), Up},
             .expected = u"45Cat123"},
        Case{.name = "AroundOneCharacterBothSides",
             .row = Row(4, 0, 1, u"7"),
             .draws = wordDraws(0, 1) + std::vector{0.3, Up},
             .expected = u"7Cat7"},
        Case{.name = "AroundTwoCharactersOneEachSide",
             .row = Row(4, 0, 2, u"12"),
             .draws = wordDraws(0, 1) + std::vector{pick(0, 2), pick(1, 2), Up},
             .expected = u"2Cat1"},
        Case{.name = "AroundNoCharactersStillDrawsSide",
             .row = Row(4, 0, 0, u"12"),
             .draws = wordDraws(0, 1) + std::vector{Up},
             .expected = u"Cat"},
        Case{.name = "EmptyPoolStillDraws",
             .row = Row(2, 0, 8),
             .draws = wordDraws(0, 1) + std::vector<double>(8, 0.5),
             .expected = u""},
        Case{.name = "EmptyPoolAroundGivesWord",
             .row = Row(4, 0, 8),
             .draws = wordDraws(0, 1) + std::vector<double>(8, 0.5) + std::vector{Lo},
             .expected = u"Cat"},
        Case{.name = "NegativeCountDrawsNothing",
             .row = Row(1, 0, -3, u"12"),
             .draws = wordDraws(0, 1),
             .expected = u"Cat"},
        Case{.name = "FormatOutsideListGivesEmpty",
             .row = Row(std::ssize(Formats), 4, 1, u"12"),
             .draws = wordDraws(0, 1) + std::vector{Up, Up, Up, 0.1},
             .expected = u""},
        Case{.name = "NegativeFormatGivesEmpty",
             .row = Row(-1, 0, 1, u"12"),
             .draws = wordDraws(0, 1) + std::vector{0.1},
             .expected = u""},
        Case{.name = "EmptyDictionaryWithCharacters",
             .row = Row(1, 3, 2, u"12"),
             .draws = std::vector{0.0} + std::vector(16, 0.9) + std::vector{pick(0, 2), pick(1, 2)},
             .expected = u"12",
             .dicCount = 0,
             .dictionary = {}},
        Case{.name = "EmptyDictionaryAround",
             .row = Row(4, 0, 3, u"123"),
             .draws = wordDraws(0, 0) + std::vector{pick(0, 3), pick(1, 3), pick(2, 3), Up},
             .expected = u"312",
             .dicCount = 0,
             .dictionary = {}},
        Case{.name = "EmptyDictionaryTwoWords",
             .row = Row(5, 0),
             .draws = wordDraws(0, 0),
             .expected = u"",
             .dicCount = 0,
             .dictionary = {}},
        Case{.name = "NoWordsLoadedUsesSlotZero",
             .row = Row(0, 0),
             .draws = wordDraws(3, 4),
             .expected = u"Cat",
             .dicCount = 0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornelle
