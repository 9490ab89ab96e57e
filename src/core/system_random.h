// Random bits from the operating system's generator, for the production
// random source and for unguessable temporary names.
#pragma once

#include <cstdint>

namespace tornelle {

// 64 unpredictable bits. Passwords from a generator without entropy could be
// guessed, so the program stops rather than go on without one.
std::uint64_t systemRandom64();

}  // namespace tornelle
