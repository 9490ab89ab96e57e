// What every fuzz target shares: a folder to play AppDir, and a check that
// turns a broken property into a crash libFuzzer keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/cp932.h"
#include "core/text_file.h"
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
// Whether a file's text reads whole as CP932, as the program's own files
// do. The read-back properties hold for those. An editor's UTF-8 file is
// written back in CP932 (its first save names the copy of the original, and
// look-alikes read back as what they stand for); and bytes CP932 cannot
// read, written back as they were, may make the written file valid UTF-8,
// which the next start then reads as UTF-8.
inline bool readsWholeAsCp932(std::string_view bytes) {
    if (textEncoding(bytes) != TextEncoding::Cp932) return false;
    for (char16_t unit : cp932Decode(bytes))
        if (unit >= 0xDC00 && unit <= 0xDCFF) return false;  // a byte CP932 cannot read
    return true;
}

inline const test::TempDir& appFolder() {
    static const test::TempDir folder;
    return folder;
}

}  // namespace tornelle::fuzz
