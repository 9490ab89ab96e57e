#pragma once

#include "core/context.h"

namespace tornelle {

// The dice button: rolls 0..n for the number in the dice box, showing every
// frame on the button, and keeps the last ten numbers rolled in the list.
void rollDice(Context& ctx);

}  // namespace tornelle
