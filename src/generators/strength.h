// How hard a value of a generator row is to guess, for someone who knows the
// row and the word table: a lower bound, in bits, on the min-entropy of what
// Make_Word makes, -log2 of the probability of its likeliest text. Draws
// that give the same text count as one value (two joined words that split
// both ways, a word that a conversion makes equal to another, a character
// that stands twice in the pool).
#pragma once

#include <vector>

#include "core/app_state.h"

namespace tornelle {

double Strength_Bits(const GenSetupRow& row, const std::vector<Text>& dicWords, int dicCount);

// The row of GenSetup with the dictionary in use.
double Strength_Bits(const AppState& state, int row);

// "強度 約41ビット": the bits rounded down, so that the figure shown is a
// lower bound too.
Text strengthText(double bits);

}  // namespace tornelle
