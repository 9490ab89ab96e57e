// The address list (yubin.dat) and the Add and Num generators.
#pragma once

#include "generators/generator_controls.h"

namespace tornelle {

// The address-list step of start-up: fills AddList/AddCount, or hides
// Command1(6) and Command1(7) when yubin.dat cannot be opened.
void loadAddressList(GeneratorContext ctx);

// A random Add text: an entry of the address list and a house number.
Text Make_Add(const AppState& state, RandomSource& random);
// A random Num text: a telephone number.
Text Make_Tel(RandomSource& random, Clock& clock);

}  // namespace tornelle
