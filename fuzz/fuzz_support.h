// What every fuzz target shares: a folder to play AppDir, and a check that
// turns a broken property into a crash libFuzzer keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace tornelle::fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

// One folder per process, under TMPDIR: scripts/fuzz points that at a tmpfs
// so that the flushes of every save cost nothing.
inline const test::TempDir& appFolder() {
    static const test::TempDir folder;
    return folder;
}

}  // namespace tornelle::fuzz
