#pragma once

#include "generators/generator_controls.h"

namespace tornelle {

// The dice button: rolls 0..n for the number in the dice box, showing every
// frame on the button, and keeps the last ten numbers rolled in the list.
void rollDice(GeneratorContext ctx);

}  // namespace tornelle
