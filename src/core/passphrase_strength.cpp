#include "core/passphrase_strength.h"

#include <sodium.h>
#include <zxcvbn.h>

#include <vector>

namespace tornelle {

double passphrase_strength_bits(std::string_view utf8) {
    // zxcvbn wants a NUL-terminated string; the copy made for it holds the
    // passphrase, so it is wiped before its memory goes back.
    std::vector<char> terminated(utf8.begin(), utf8.end());
    terminated.push_back('\0');
    const double bits = ZxcvbnMatch(terminated.data(), nullptr, nullptr);
    sodium_memzero(terminated.data(), terminated.size());
    return bits;
}

}  // namespace tornelle
