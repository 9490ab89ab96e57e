// The pattern generator behind the ID, Pass, Name and Etc buttons. Each
// format and each conversion is described once, in the tables below; the
// generator and the strength figure both read them, so a new format is one
// more entry in Formats.
#pragma once

#include <array>
#include <vector>

#include "core/app_state.h"
#include "core/generator_codes.h"
#include "core/ports.h"

namespace tornelle {

extern const std::array<TextView, 4> TargetTexts;  // "ID", "Pass", "Name", "Etc"
inline constexpr int MaxCountCode = 20;
// A count far beyond the list, as a hand-edited init.ini can hold, would
// spend all memory and time on one button press: no more random characters
// than this are drawn.
inline constexpr long long MaxRandomCharacters = 10000;

// The pieces a generated text is made of. The random characters are drawn
// as one run; Head is its first n - floor(n / 2) characters and Tail the
// rest, except that a single character is both.
enum class Part { Word, Characters, Head, Tail };

struct FormatRule {
    TextView listText;        // its entry in the Setup dialog's format list
    std::vector<Part> parts;  // in the order they stand in the text
    bool bothWords = false;   // the word is the two drawn words joined
    bool orderDrawn = false;  // a draw puts the parts in this order or the reverse
};

// Indexed by the format code.
extern const std::array<FormatRule, 6> Formats;
// A code outside the list makes the empty text.
const FormatRule& formatRule(long long code);

struct ConversionRule {
    TextView listText;
    Text (*form)(TextView word);  // what the word becomes
    // Two joined words are converted one by one rather than as one text.
    bool eachWord = false;
    // Then each character of the form takes lower or upper case by a draw.
    bool drawsCase = false;
};

// Indexed by the conversion code.
extern const std::array<ConversionRule, 5> Conversions;
// A code outside the list leaves the word as it is.
const ConversionRule& conversionRule(long long code);

// First character upper case, the rest lower case.
Text initialCase(TextView word);

Text Make_Word(const AppState& state, RandomSource& random, int row);

}  // namespace tornelle
