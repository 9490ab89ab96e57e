// The production random source: a ChaCha20 stream keyed from the OS
// (getrandom). A re-seed rekeys it from fresh OS entropy mixed with a clock
// reading and the current stream, so it never becomes more predictable.
#pragma once

#include <array>
#include <cstdint>

#include "core/ports.h"

namespace tornelle {

class OsRandomSource final : public RandomSource {
public:
    OsRandomSource();
    double next() override;
    void reseed(std::uint64_t clockReading) override;

private:
    std::array<std::uint32_t, 8> key_{};
    std::uint64_t counter_ = 0;
    std::array<std::uint32_t, 16> block_{};
    int used_ = 16;
    void refill();
};

}  // namespace tornelle
