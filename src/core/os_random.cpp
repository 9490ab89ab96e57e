/*
 * Scales 53 random bits, which a double holds exactly, so rounding never yields 1.
 */
#include "core/os_random.h"

#include "core/system_random.h"

namespace tornelle {

double OsRandomSource::next() {
    const std::uint64_t bits = systemRandom64() >> 11;  // 53 bits
    return static_cast<double>(bits) * 0x1.0p-53;
}

}  // namespace tornelle
