#pragma once

#include "core/ports.h"

namespace tornelle {

// The sign for a month and day read as MMDD ("山羊", "水瓶", ...).
TextView zodiacSign(int mmdd);

// A random Birth text for the given day: year, month, day, age, sign.
Text birthText(const Date& today, RandomSource& random);

// A random Birth text for the clock's day.
Text Make_Birth(Clock& clock, RandomSource& random);

}  // namespace tornelle
