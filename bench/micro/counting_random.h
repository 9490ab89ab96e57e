// Passes every call on to another random source and counts them, to learn
// how many draws and re-seeds a generator makes.
#pragma once

#include "core/ports.h"

namespace tornelle::bench {

class CountingRandom final : public RandomSource {
  public:
    explicit CountingRandom(RandomSource& inner) : inner_(inner) {}
    double next() override {
        ++draws;
        return inner_.next();
    }
    void reseed(std::uint64_t clockReading) override {
        ++reseeds;
        inner_.reseed(clockReading);
    }
    long long draws = 0;
    long long reseeds = 0;

  private:
    RandomSource& inner_;
};

}  // namespace tornelle::bench
