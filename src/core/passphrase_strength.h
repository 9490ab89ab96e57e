// How hard a passphrase is to guess, so that the user can be warned before
// trusting the records to a weak one.
#pragma once

#include <string_view>

namespace tornelle {

// Below this many bits the user is warned and asked to confirm the passphrase.
inline constexpr double WeakPassphraseBits = 50.0;

// zxcvbn's estimate of the passphrase's entropy in bits (0 for an empty
// one): dictionary words, keyboard runs, repeats, sequences and dates count
// for little. The passphrase is UTF-8; a NUL byte ends it.
double passphrase_strength_bits(std::string_view utf8);

}  // namespace tornelle
