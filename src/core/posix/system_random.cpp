// glibc's arc4random: the C library's generator, seeded by the kernel and
// reseeded after fork. It never fails, so nothing here can stop the program.
#include "core/system_random.h"

#include <stdlib.h>

namespace tornelle {

std::uint64_t systemRandom64() {
    std::uint64_t bits = 0;
    ::arc4random_buf(&bits, sizeof bits);
    return bits;
}

}  // namespace tornelle
