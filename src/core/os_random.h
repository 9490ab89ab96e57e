// The production random source: a ChaCha20 stream keyed from the OS
// (getrandom). A re-seed rekeys it from fresh OS entropy mixed with a clock
// reading and the current stream, so it never becomes more predictable.
#pragma once

#include <array>
#include <cstdint>

#include "core/ports.h"

namespace tornelle {

using ChaChaKey = std::array<std::uint32_t, 8>;
using ChaChaNonce = std::array<std::uint32_t, 3>;
using ChaChaBlock = std::array<std::uint32_t, 16>;

// The ChaCha20 block function: 20 rounds over the constants, the key, the
// block counter and the nonce, added to the input state. Words are the
// little-endian readings of the key and nonce bytes.
ChaChaBlock chacha20Block(const ChaChaKey& key, std::uint32_t counter, const ChaChaNonce& nonce);

class OsRandomSource final : public RandomSource {
  public:
    OsRandomSource();
    ~OsRandomSource() override;
    OsRandomSource(const OsRandomSource&) = delete;
    OsRandomSource& operator=(const OsRandomSource&) = delete;

    // 53 bits of the stream scaled into [0, 1).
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
