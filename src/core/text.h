// Text helpers shared by every subsystem. The program's one text type is
// UTF-16 (what the window toolkit holds); a "character" is a Unicode code
// point, so a character outside the BMP is never split.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tornelle {

using Text = std::u16string;
using TextView = std::u16string_view;

// A table cell or a read item: a text, or no value at all (never set).
using Cell = std::optional<Text>;

inline const Text& cellText(const Cell& cell) {
    static const Text empty;
    return cell ? *cell : empty;
}

inline constexpr TextView CRLF = u"\r\n";

// Number of code points in the text (a surrogate pair counts once).
std::size_t codePointCount(TextView text);

// The code point starting at UTF-16 offset `pos`, and the offset after it.
struct CodePoint {
    char32_t value;
    std::size_t next;
};
CodePoint codePointAt(TextView text, std::size_t pos);

// UTF-16 offset of the code point with the given index (0-based); the text's
// size when the index is at or past its end.
std::size_t offsetOfCodePoint(TextView text, std::size_t index);

// The code points of a text, found by index without scanning from its start:
// built in one pass, each look-up is a binary search over the surrogate pairs
// alone (none in a CP932 text), so drawing many characters from a long pool
// stays linear. The text must outlive the index.
class CodePointIndex {
  public:
    explicit CodePointIndex(TextView text);
    std::size_t size() const { return count_; }
    // The code point with the given index (0-based); empty past the end.
    TextView at(std::size_t index) const;

  private:
    TextView text_;
    std::size_t count_ = 0;
    std::vector<std::size_t> pairs_;  // indices of the code points that are pairs
};

// The ASCII letters and digits, the only characters the case changes and
// the number readers know.
constexpr bool isAsciiLower(char16_t u) {
    return u >= u'a' && u <= u'z';
}
constexpr bool isAsciiUpper(char16_t u) {
    return u >= u'A' && u <= u'Z';
}
constexpr bool isAsciiLetter(char16_t u) {
    return isAsciiLower(u) || isAsciiUpper(u);
}
constexpr bool isAsciiDigit(char16_t u) {
    return u >= u'0' && u <= u'9';
}

// ASCII-only case changes: a-z <-> A-Z, everything else untouched.
Text asciiUpper(TextView text);
Text asciiLower(TextView text);

// A number as the program writes it: decimal, no leading space, no decimal
// point when whole ("5", "-3", "2.5").
Text numberText(double value);
Text numberText(long long value);
// A whole number with leading zeros up to `width` digits ("07", "2026").
Text zeroPadded(long long value, std::size_t width);

Text fromUtf8(std::string_view utf8);
// Whether the bytes are valid UTF-8 and hold at least one character beyond
// ASCII.
bool isMultibyteUtf8(std::string_view bytes);
std::string toUtf8(TextView text);

// File names are bytes to the system, mostly but not always UTF-8. A byte
// that is not part of valid UTF-8 is kept as the reserved code unit
// U+DC00 + byte (the unit CP932 decoding gives a byte that is no character)
// and turns back into that byte, so a folder named in another encoding
// still works: toPathBytes(fromPathBytes(b)) == b for every b.
Text fromPathBytes(std::string_view bytes);
std::string toPathBytes(TextView path);

bool startsWith(TextView text, TextView prefix);
bool endsWith(TextView text, TextView suffix);

}  // namespace tornelle
