// How hard a value of a generator row is to guess: the Shannon entropy, in
// bits, of what Make_Word makes from the row and the word table.
#pragma once

#include <vector>

#include "core/app_state.h"

namespace tornelle {

// Each draw that reaches the result adds its entropy: a word drawn from the
// first `dicCount` slots of `dicWords` (a word that stands twice is twice as
// likely; words that a conversion makes equal count as one), each random
// character from the pool as drawn, a random case draw for each letter of
// the word, and for format 4 with an odd count of three or more the draw
// that puts the longer part first. Draws whose outcomes give the same text
// add nothing. Where two words join, or a word and an odd number of random
// characters on both sides, the pieces are taken as telling apart (a text
// that two different draws both give, as "Ki" + "n..." and "Kin" + "...",
// is rare enough to leave out); elsewhere the figure is exact.
double Strength_Bits(const GenSetupRow& row, const std::vector<Text>& dicWords, int dicCount);

// The row of GenSetup with the dictionary in use.
double Strength_Bits(const AppState& state, int row);

// "強度 約47ビット": the bits rounded to a whole number.
Text strengthText(double bits);

}  // namespace tornelle
