// The key derivation of a sealed folder, which the start-up with encryption
// on waits for, beside libsodium's Argon2id alone with the same limits.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>

#include "core/sealed_file.h"
#include "fixtures/full_capacity.h"

namespace tornelle::bench {
namespace {

// The program's own derivation: the default limits (3 passes, 64 MiB) and
// the key into guarded memory.
void BM_SealKey_Derive(benchmark::State& st) {
    const KeyDerivation derivation = newKeyDerivation();
    for (auto _ : st) {
        const auto key = SealKey::derive(BenchPassphrase, derivation);
        if (!key) {
            st.SkipWithError("no key derived");
            return;
        }
        benchmark::DoNotOptimize(key.get());
    }
}
BENCHMARK(BM_SealKey_Derive)->Unit(benchmark::kMillisecond);

void BM_SealKey_Derive_Floor(benchmark::State& st) {
    if (sodium_init() < 0) {
        st.SkipWithError("libsodium did not start");
        return;
    }
    const KeyDerivation derivation = newKeyDerivation();
    std::array<unsigned char, SealKeySize> key{};
    for (auto _ : st) {
        if (crypto_pwhash(key.data(), key.size(), BenchPassphrase.data(), BenchPassphrase.size(),
                          derivation.salt.data(), derivation.opslimit, derivation.memlimit,
                          crypto_pwhash_ALG_ARGON2ID13) != 0) {
            st.SkipWithError("no key derived");
            return;
        }
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_SealKey_Derive_Floor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tornelle::bench
