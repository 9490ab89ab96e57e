#include "core/cp932.h"

#include <gtest/gtest.h>

#include <string>

#include "core/str_util.h"
#include "support/fakes.h"

namespace tornelle {
namespace {

std::string encoded(TextView text) {
    std::string out;
    EXPECT_TRUE(cp932Encode(text, out)) << toUtf8(text);
    return out;
}

std::string hex(std::string_view bytes) {
    std::string out;
    char buf[4];
    for (char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned char>(c));
        out += buf;
    }
    return out;
}

TEST(Cp932, CharactersHaveTheirWindowsBytes) {
    struct Case {
        Text text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"～", "\x81\x60"},           {u"①", "\x87\x40"},
        {u"㈱", "\x87\x8A"},           {u"㍾", "\x87\x8D"},
        {u"髙", "\xFB\xFC"},           {u"ソ", "\x83\x5C"},
        {u"あ　", "\x82\xA0\x81\x40"}, {u"ｱ", "\xB1"},
        {u"A\\~\r\n", "A\\~\r\n"},     {u"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(encoded(c.text)), hex(c.bytes)) << toUtf8(c.text);
        EXPECT_EQ(cp932Decode(c.bytes), c.text) << hex(c.bytes);
    }
}

// What input methods and other tables type for a CP932 character is stored
// as that character, and reads back as what Windows reads from its bytes.
TEST(Cp932, LookAlikesAreStoredAsTheCharacterTheyStandFor) {
    struct Case {
        Text text;
        std::string bytes;
        Text readBack;
    };
    // clang-format off
    const Case cases[] = {
        {u"\u301C", "\x81\x60", u"\uFF5E"},
        {u"\u2212", "\x81\x7C", u"\uFF0D"},
        {u"\u2016", "\x81\x61", u"\u2225"},
        {u"\u00A2", "\x81\x91", u"\uFFE0"},
        {u"\u00A3", "\x81\x92", u"\uFFE1"},
        {u"\u00AC", "\x81\xCA", u"\uFFE2"},
        {u"\u2014", "\x81\x5C", u"\u2015"},
        {u"\u00A6", "\xFA\x55", u"\uFFE4"},
        {u"10時\u301C18時", "10\x8E\x9E\x81\x60" "18\x8E\x9E", u"10時\uFF5E18時"},
        // After a lone lead byte that 81 would pair with, ¬ takes another
        // form of ￢, as ￢ itself does.
        {u"\xDC81\u00AC", "\x81\xFA\x54", u"\xDC81\uFFE2"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(hex(encoded(c.text)), hex(c.bytes)) << toUtf8(c.text);
        EXPECT_EQ(cp932Decode(c.bytes), c.readBack) << hex(c.bytes);
        EXPECT_EQ(hex(encoded(c.readBack)), hex(c.bytes)) << toUtf8(c.readBack);
    }
}

TEST(Cp932, BytesThatAreNoCharacterSurviveDecodingAndEncoding) {
    struct Case {
        std::string bytes;
        Text text;
    };
    const Case cases[] = {
        {"\x80", u"\xDC80"},
        {"\xA0", u"\xDCA0"},
        {"\xFD\xFE\xFF", u"\xDCFD\xDCFE\xDCFF"},
        {"a\x81", u"a\xDC81"},  // lead byte at the end
        {"\x81 ", u"\xDC81 "},  // lead byte before a byte that is no trail
        // A lone lead byte before a character whose preferred form (FBxx)
        // would pair with it: the character keeps a form that does not.
        {"\xEE\xEE\x60", u"\xDCEE\u7930"},
        {"\x81\x7F\x82\xA0",
         u"\xDC81\x7F"
         u"あ"},
    };
    for (const Case& c : cases) {
        Text text = cp932Decode(c.bytes);
        EXPECT_EQ(text, c.text) << hex(c.bytes);
        EXPECT_EQ(hex(encoded(text)), hex(c.bytes));
    }
}

TEST(Cp932, EveryFormOfACharacterReadsAsItAndIsWrittenInWindowsForm) {
    struct Case {
        std::string bytes;
        Text text;
        std::string written;
    };
    const Case cases[] = {
        {"\xED\x40", u"纊", "\xFA\x5C"},  // NEC-selected IBM extension -> IBM extension
        {"\xED\x41", u"褜", "\xFA\x5D"},
        {"\xEE\xEF", u"ⅰ", "\xFA\x40"},
        {"\xEE\xFA", u"￤", "\xFA\x55"},
        {"\xEE\xFC", u"＂", "\xFA\x57"},
        {"\xFA\x4A", u"Ⅰ", "\x87\x54"},  // IBM extension -> NEC row 13
        {"\xFA\x58", u"㈱", "\x87\x8A"},
        {"\xFA\x59", u"№", "\x87\x82"},
        {"\x87\x90", u"≒", "\x81\xE0"},  // NEC row 13 -> JIS X 0208
        {"\x87\x9A", u"∵", "\x81\xE6"},  // three forms of one character
        {"\xFA\x5B", u"∵", "\x81\xE6"},
        {"\xEE\xF9", u"￢", "\x81\xCA"},
        {"\xFA\x54", u"￢", "\x81\xCA"},
        // Preferred forms stay as they are.
        {"\xFA\x40", u"ⅰ", "\xFA\x40"},
        {"\x87\x54", u"Ⅰ", "\x87\x54"},
        {"\x81\xE0", u"≒", "\x81\xE0"},
        {"\xFB\x5C", u"犾", "\xFB\x5C"},
        {"\xF0\x40", u"\uE000", "\xF0\x40"},  // user-defined area
        {"a\xED\x40\xFF", u"a纊\xDCFF", "a\xFA\x5C\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932Decode(c.bytes), c.text) << hex(c.bytes);
        EXPECT_EQ(hex(encoded(c.text)), hex(c.written)) << hex(c.bytes);
    }
}

TEST(Cp932, EveryOneAndTwoByteSequenceRoundTrips) {
    // Every sequence comes back as it was, except the pairs that are not the
    // form Windows writes: 398 of them in code page 932, each written as
    // another pair of the same character.
    std::string out;
    int rewritten = 0;
    for (unsigned first = 0; first < 256; ++first) {
        std::string one(1, static_cast<char>(first));
        ASSERT_TRUE(cp932Encode(cp932Decode(one), out));
        ASSERT_EQ(out, one) << hex(one);
        for (unsigned second = 0; second < 256; ++second) {
            std::string two{static_cast<char>(first), static_cast<char>(second)};
            const Text text = cp932Decode(two);
            ASSERT_TRUE(cp932Encode(text, out)) << hex(two);
            if (out == two) continue;
            ++rewritten;
            EXPECT_EQ(codePointCount(text), 1u) << hex(two);
            EXPECT_EQ(out.size(), 2u) << hex(two);
            EXPECT_EQ(cp932Decode(out), text) << hex(two);
            EXPECT_TRUE(first == 0x87 || first == 0xED || first == 0xEE || first >= 0xFA)
                << hex(two);
        }
    }
    EXPECT_EQ(rewritten, 398);
}

TEST(Cp932, TrailByteLikeBackslashIsNoEscape) {
    // "ソ" is 83 5C: its second byte has the code of the backslash.
    Text text = cp932Decode("\x83\x5Cn\\n");
    EXPECT_EQ(text, u"ソn\\n");
    EXPECT_EQ(Str_Replace(text, u"\\n", CRLF).text, u"ソn\r\n");
}

TEST(Cp932, UnencodableCharactersAreReportedWhereTheyAre) {
    struct Case {
        Text text;
        std::size_t badIndex;
    };
    const Case cases[] = {
        {u"ab\u00A5", 2},      // yen sign: CP932 writes 5C as the backslash
        {u"x\U0001F600y", 1},  // outside the BMP
        {u"ok\xD83D", 2},      // lone high surrogate
        {u"\xDC41", 0},        // reserved unit of a byte that is a character
        {u"\xDCB1", 0},
        {u"あ\u00E9", 1},
        // A lone lead byte before a byte it pairs with: F8 58 and 81 80 are
        // characters, and E4 before the first byte of あ (82 A0).
        {u"\xDCF8X", 0},
        {u"a\xDC81\xDC80", 1},
        {u"\xDCE4あ", 0},
    };
    for (const Case& c : cases) {
        std::string out;
        std::size_t bad = 99;
        EXPECT_FALSE(cp932Encode(c.text, out, &bad)) << toUtf8(c.text);
        EXPECT_EQ(bad, c.badIndex) << toUtf8(c.text);
        EXPECT_EQ(firstUnencodable(c.text), std::optional<std::size_t>(c.badIndex));
    }
    EXPECT_EQ(firstUnencodable(u"登録日 ～①㈱髙\xDC80"), std::nullopt);
    EXPECT_EQ(firstUnencodable(u"\xDC81 \xDC81\xDCFD\xDCF8"), std::nullopt);
}

TEST(Cp932, UnencodableCharactersAreListedOnceInOrder) {
    using List = std::vector<TextView>;
    EXPECT_EQ(unencodableCharacters(u"a\U00020BB7\u00A5\U00020BB7\u301C\u00A5\xD83D"),
              (List{u"\U00020BB7", u"\u00A5", u"\xD83D"}));
    EXPECT_EQ(unencodableCharacters(u"\xDCE4あ"), List{u"\xDCE4"});
    EXPECT_EQ(unencodableCharacters(u"登録日 ～〜"), List{});
}

TEST(Cp932, ReplaceUnencodableMarksEachCharacterOnce) {
    Text text = u"a\u00A5b\U0001F600c";
    EXPECT_TRUE(replaceUnencodable(text));
    EXPECT_EQ(text, u"a?b?c");

    Text clean = u"髙橋\xDCFF";
    EXPECT_FALSE(replaceUnencodable(clean));
    EXPECT_EQ(clean, u"髙橋\xDCFF");
}

}  // namespace
}  // namespace tornelle
