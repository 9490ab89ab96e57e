// The pattern generator behind the ID, Pass, Name and Etc buttons.
#pragma once

#include <array>

#include "core/app_state.h"
#include "core/ports.h"

namespace tornelle {

extern const std::array<TextView, 4> TargetTexts;      // "ID", "Pass", "Name", "Etc"
extern const std::array<TextView, 6> FormatTexts;      // "[Word]" ...
extern const std::array<TextView, 5> ConversionTexts;  // "変換しない" ...
inline constexpr int MaxCountCode = 20;
// A count far beyond the list, as a hand-edited init.ini can hold, would
// spend all memory and time on one button press: no more random characters
// than this are drawn.
inline constexpr long long MaxRandomCharacters = 10000;

// The codes of a row's format (column 0) and conversion (column 1).
namespace pattern {
enum Format : long long {
    WordOnly = 0,
    WordThenChars,
    CharsOnly,
    CharsThenWord,
    CharsAround,
    TwoWords
};
enum Conversion : long long { Keep = 0, Lower, Upper, Initial, RandomCase };
}  // namespace pattern

// First character upper case, the rest lower case.
Text initialCase(TextView word);

Text Make_Word(const AppState& state, RandomSource& random, int row);

}  // namespace tornelle
