// The production random source: the system's own generator, fresh from the
// kernel on every draw and safe across fork (glibc's arc4random on POSIX,
// BCryptGenRandom on Windows).
#pragma once

#include <cstdint>

#include "core/ports.h"

namespace tornelle {

class OsRandomSource final : public RandomSource {
  public:
    // 53 bits of the system's generator scaled into [0, 1).
    double next() override;
    // Every draw is already unpredictable, so a re-seed has nothing to add.
    void reseed(std::uint64_t) override {}
};

}  // namespace tornelle
