/*
 * Checks the conversions between UTF-16 text and bytes, and the helpers that walk, recase, format
 * and match such text. The cases centre on malformed input: lone surrogates count as code points
 * of their own, and broken UTF-8 is either replaced for display or, in paths, kept so that it can
 * be restored. Most tests are tables of an input and its expected result, run in one loop.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tornelle {
namespace {

// U+1F600 as a surrogate pair, and the two halves on their own.
const Text Emoji = u"\U0001F600";
// Built from one code unit, since a \U escape may not name a surrogate. High directly followed by
// Low would form Emoji, so the cases never join them in that order.
const Text High(1, u'\xD83D');
const Text Low(1, u'\xDE00');

TEST(CodePoints, CountsPairsOnceAndLoneSurrogatesAsOne) {
    struct Case {
        Text text;
        std::size_t count;
    };
    const Case cases[] = {
        {u"", 0},           {u"abc", 3},     {u"a" + Emoji + u"b", 3}, {High + u"a", 2},
        {u"a" + High, 2},   {Low + High, 2},  // reversed halves are two lone surrogates
        {Emoji + Emoji, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(codePointCount(c.text), c.count) << toUtf8(c.text);
}

TEST(CodePoints, IndexAndOffsetNeverSplitAPair) {
    // The code units are あ at 0, the pair at 1 and 2, High at 3 and z at 4. Four code points
    // therefore take five units, and an index past the end gives offset 5.
    const Text text = u"あ" + Emoji + High + u"z";
    EXPECT_EQ(offsetOfCodePoint(text, 0), 0u);
    EXPECT_EQ(offsetOfCodePoint(text, 1), 1u);
    EXPECT_EQ(offsetOfCodePoint(text, 2), 3u);
    EXPECT_EQ(offsetOfCodePoint(text, 3), 4u);
    EXPECT_EQ(offsetOfCodePoint(text, 9), text.size());

    const CodePointIndex index(text);
    EXPECT_EQ(index.size(), 4u);
    EXPECT_EQ(index.at(0), u"あ");
    EXPECT_EQ(index.at(1), Emoji);
    EXPECT_EQ(index.at(2), High);
    EXPECT_EQ(index.at(3), u"z");
    EXPECT_EQ(index.at(4), u"");

    // The argument is a unit offset, not a code point index, and next is the offset to continue
    // from: 1 plus the pair's two units gives 3.
    CodePoint cp = codePointAt(text, 1);
    EXPECT_EQ(cp.value, U'\U0001F600');
    EXPECT_EQ(cp.next, 3u);
    cp = codePointAt(text, 3);
    EXPECT_EQ(cp.value, char32_t{0xD83D});
    EXPECT_EQ(cp.next, 4u);
}

TEST(CodePoints, IndexFindsEveryCodePointAmongManyPairs) {
    // Pairs, lone halves and BMP characters mixed: each index gives its own.
    const std::vector<Text> characters = {Emoji, u"a", Emoji, Emoji, Low, High, u"𠮷", u"b", High};
    // No High stands right before a Low here, so joining merges nothing: 13 units still hold 9
    // code points.
    Text text;
    for (const Text& c : characters) text += c;
    const CodePointIndex index(text);
    ASSERT_EQ(index.size(), characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) EXPECT_EQ(index.at(i), characters[i]) << i;
    EXPECT_EQ(CodePointIndex(u"").at(0), u"");
}

TEST(PathBytes, BytesThatAreNotUtf8AreKeptAsTheirReservedUnits) {
    struct Case {
        std::string bytes;
        Text text;
    };
    // A byte outside valid UTF-8 becomes the unit DC00 plus its value, so FF becomes DCFF. ASCII
    // bytes are valid by themselves, which is why 5C stays a backslash between escaped CP932
    // bytes.
    const Case cases[] = {
        {"/tmp/abc", u"/tmp/abc"},
        {"/caf\xC3\xA9/\xE8\xBE\x9E\xE6\x9B\xB8", u"/café/辞書"},
        {"\xEF\xBF\xBD", u"\uFFFD"},  // a real U+FFFD stays one
        {"/\xFF\xFE/", u"/\xDCFF\xDCFE/"},
        {"a\x80z", u"a\xDC80z"},
        {"\xE3\x81/", u"\xDCE3\xDC81/"},                // a cut sequence, byte by byte
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},        // an encoded surrogate
        {"\x83\x5C\x8E\x9A", u"\xDC83\\\xDC8E\xDC9A"},  // CP932 bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromPathBytes(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(toPathBytes(c.text), c.bytes) << c.bytes;
    }
    // Every one- and two-byte name comes back as it was.
    for (unsigned first = 1; first < 256; ++first)
        for (unsigned second = 0; second < 256; ++second) {
            // The braces fix the length at two, so a zero second byte is kept as content.
            const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
            ASSERT_EQ(toPathBytes(fromPathBytes(bytes)), bytes) << first << " " << second;
        }
}

TEST(AsciiCase, ChangesOnlyAsciiLetters) {
    // The characters just outside the letter ranges, @ [ ` and {, catch a bound that is off by
    // one.
    EXPECT_EQ(asciiUpper(u"abz@[`{ÀàＡａ1"), u"ABZ@[`{ÀàＡａ1");
    EXPECT_EQ(asciiLower(u"ABZ@[`{ÀàＡａ1"), u"abz@[`{ÀàＡａ1");
}

TEST(NumberText, WritesWholeValuesWithoutPointAndNeverFails) {
    struct Case {
        double value;
        Text text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Values carry at most 15 significant digits, so 999999999999999 is written plainly and 1e15
    // turns to an exponent. NaN becomes 0, and infinities become the largest finite double of
    // their sign.
    const Case cases[] = {
        {5, u"5"},
        {12, u"12"},
        {-3, u"-3"},
        {2.5, u"2.5"},
        {-0.0, u"0"},
        {0.1, u"0.1"},
        {999999999999999.0, u"999999999999999"},
        {1e15, u"1e+15"},
        {-1e15, u"-1e+15"},
        {std::nan(""), u"0"},
        {inf, u"1.79769313486232e+308"},
        {-inf, u"-1.79769313486232e+308"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
    // Integers keep all 19 digits, which the 15-digit form would round. This minimum also has no
    // positive counterpart, so it cannot simply be negated and printed.
    EXPECT_EQ(numberText(std::numeric_limits<long long>::min()), u"-9223372036854775808");
    EXPECT_EQ(numberText(0LL), u"0");
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        Text text;
    };
    // A cut but valid beginning such as E3 81 gives one replacement character. ED A0 80 already
    // fails at its second byte, so each of the three bytes gives its own.
    const Case cases[] = {
        {"a\xE3\x81\x82z", u"aあz"},
        {"\xF0\x9F\x98\x80", Emoji},
        {"\xC0\x80", u"\uFFFD\uFFFD"},                      // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xE3\x81", u"\uFFFD"},                            // truncated at the end
        {"\xE3\x81z", u"\uFFFDz"},                          // truncated in the middle
        {"\x80\xFF", u"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(fromUtf8(c.bytes), c.text) << c.bytes;
}

TEST(Utf8, RoundTripsAndReplacesLoneSurrogates) {
    const Text text = u"Tornelle 登録日 ～ " + Emoji;
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    // The expected literal is split because b is a hex digit and would be read as part of \xBD.
    EXPECT_EQ(toUtf8(u"a" + High + u"b" + Low),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(Affixes, MatchWholePrefixAndSuffixOnly) {
    EXPECT_TRUE(startsWith(u"abc", u""));
    EXPECT_TRUE(startsWith(u"abc", u"ab"));
    // An affix longer than the text must give false without reading past the text's end.
    EXPECT_FALSE(startsWith(u"ab", u"abc"));
    EXPECT_FALSE(startsWith(u"abc", u"b"));
    EXPECT_TRUE(endsWith(u"abc", u"bc"));
    EXPECT_TRUE(endsWith(u"abc", u""));
    EXPECT_FALSE(endsWith(u"bc", u"abc"));
    EXPECT_FALSE(endsWith(u"abc", u"ab"));
}

}  // namespace
}  // namespace tornelle
