// Which of a character's CP932 forms Windows writes.
//
// Code page 932 gives some characters two or three byte forms: JIS X 0208
// and NEC row 13 (lead byte 87) share ≒ ≡ ∫ ∮ √ ⊥ ∠ ∟ ⊿ ∵ ∩ ∪; NEC row 13 and
// the IBM extensions (FA to FC) share Ⅰ to Ⅹ, № ℡ ㈱ ∵; the NEC-selected IBM
// extensions (ED, EE) repeat the IBM extensions, and ￢ is in JIS X 0208 as
// well. Windows reads every form and writes the first of: JIS X 0208, NEC
// row 13, the IBM extensions, the NEC-selected IBM extensions. The table
// generator checks this rule against iconv's encoder for every character.
#pragma once

namespace tornelle {

// Lower is preferred. `bytes` is one byte, or a lead byte shifted left by 8
// above its trail byte.
constexpr int cp932FormRank(unsigned bytes) {
    const unsigned lead = bytes >> 8;
    if (lead == 0) return 0;  // a single byte
    if (lead == 0x87) return 2;
    if (lead >= 0xFA && lead <= 0xFC) return 3;
    if (lead == 0xED || lead == 0xEE) return 4;
    return 1;
}

}  // namespace tornelle
