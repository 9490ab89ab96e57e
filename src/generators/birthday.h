#pragma once

#include "core/context.h"

namespace tornelle {

// The sign for a month and day read as MMDD ("山羊", "水瓶", ...).
TextView zodiacSign(int mmdd);

// A random Birth text for the given day: year, month, day, age, sign.
Text birthText(const Date& today, RandomSource& random);

// Puts a new Birth text into Text1(5).
void Make_Birth(Context& ctx);

}  // namespace tornelle
