// The postal codes the program carries, for address lists that a site's
// checks of postal code, prefecture and city accept. The data is UTF-8 text
// grouped so that each name is stored once:
//     *<prefecture>
//     +<city>
//     <seven digits> <town>
// (tools/postal_codes.py makes it; data/postal/README.md tells its source).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/ports.h"
#include "core/text.h"

namespace tornelle {

inline constexpr int PrefectureCount = 47;
// In the order of their local government codes, as the data holds them.
extern const std::array<TextView, PrefectureCount> Prefectures;

using PrefectureChoice = std::array<bool, PrefectureCount>;

// `count` address lines "〒NNN-NNNN <prefecture><city><town>" drawn from the
// codes of the chosen prefectures, each a code with its own names. No line
// repeats while the choice has codes left; the lines stand in the data's
// order. Empty when the choice holds no code. Takes `count` draws.
std::vector<Text> drawAddressLines(std::string_view data, const PrefectureChoice& chosen,
                                   RandomSource& random, int count);

// yubin.dat's text: one quoted item a line, CR LF.
Text addressListText(const std::vector<Text>& lines);

}  // namespace tornelle
