#include "core/passphrase_strength.h"

#include <gtest/gtest.h>

#include <string>

namespace tornelle {
namespace {

// Known passphrases from weakest to strongest: dictionary words, keyboard
// runs and a word with digits and a year are weak, whatever their length;
// several uncommon words and random characters are strong.
struct Known {
    const char* passphrase;
    bool weak;
};
// clang-format off
const Known ordered[] = {
    {"password",                       true},
    {"qwertyuiop",                     true},
    {"Tornelle2026",                   true},
    {"Tr0ub4dour&3",                   true},
    {"correct horse battery staple",   false},
    {"mfj39vnq82bz0xlp",               false},
};
// clang-format on

TEST(PassphraseStrength, WeakOnesFallBelowTheWarningAndStrongOnesAbove) {
    for (const Known& k : ordered) {
        const double bits = passphrase_strength_bits(k.passphrase);
        EXPECT_EQ(bits < WeakPassphraseBits, k.weak) << k.passphrase << ": " << bits << " bits";
    }
}

TEST(PassphraseStrength, StrongerPassphrasesScoreHigher) {
    for (std::size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(passphrase_strength_bits(ordered[i - 1].passphrase),
                  passphrase_strength_bits(ordered[i].passphrase))
            << ordered[i - 1].passphrase << " / " << ordered[i].passphrase;
}

TEST(PassphraseStrength, EmptyScoresNothingLongerRepeatsGainLittleAndANulEndsIt) {
    EXPECT_EQ(passphrase_strength_bits(""), 0.0);
    // A run of one letter is not twice as strong for being twice as long.
    EXPECT_LT(passphrase_strength_bits(std::string(40, 'a')), WeakPassphraseBits);
    // The estimate reads the bytes it is given, up to a NUL: not past the
    // view's end, and a NUL inside ends the passphrase there.
    const std::string text = "password mfj39vnq82bz0xlp";
    EXPECT_EQ(passphrase_strength_bits(std::string_view(text).substr(0, 8)),
              passphrase_strength_bits("password"));
    EXPECT_EQ(passphrase_strength_bits(std::string_view("password\0mfj39vnq82bz0xlp", 25)),
              passphrase_strength_bits("password"));
}

}  // namespace
}  // namespace tornelle
