// Text helpers shared by every subsystem. The program's one text type is
// UTF-16 (what the window toolkit holds); a "character" is a Unicode code
// point, so a character outside the BMP is never split.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// The code point with the given index (0-based) as text; empty past the end.
Text codePointText(TextView text, std::size_t index);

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
std::string toUtf8(TextView text);

bool startsWith(TextView text, TextView prefix);
bool endsWith(TextView text, TextView suffix);

}  // namespace tornelle
