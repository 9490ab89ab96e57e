// The address list (yubin.dat) and the Add and Num generators.
#pragma once

#include "core/context.h"

namespace tornelle {

// The address-list step of start-up: fills AddList/AddCount, or hides
// Command1(6) and Command1(7) when yubin.dat cannot be opened.
void loadAddressList(Context& ctx);

Text addressText(const AppState& state, RandomSource& random);
Text phoneText(RandomSource& random, Clock& clock);

void Make_Add(Context& ctx);
void Make_Tel(Context& ctx);

}  // namespace tornelle
