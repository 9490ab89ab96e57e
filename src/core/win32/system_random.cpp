// The system-preferred generator of Windows' CNG.
#include "core/system_random.h"

#include <windows.h>
// windows.h first: bcrypt.h relies on its types.
#include <bcrypt.h>

#include <cstdlib>

namespace tornelle {

std::uint64_t systemRandom64() {
    std::uint64_t bits = 0;
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&bits), sizeof bits,
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        std::abort();
    return bits;
}

}  // namespace tornelle
