// What every fuzz target shares: a folder to play AppDir, and a check that
// turns a broken property into a crash libFuzzer keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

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

// Whether a file as a user left it reads as UTF-8. The read-back
// properties hold for every other file, bytes CP932 cannot read included:
// an editor's UTF-8 file is written back in CP932 (its first save names the
// copy of the original, and look-alikes read back as what they stand for).
inline bool readsAsUtf8(std::string_view bytes) {
    return textEncoding(bytes) == TextEncoding::Utf8;
}

// One folder per process, under TMPDIR: scripts/fuzz points that at a tmpfs
// so that the flushes of every save cost nothing.
inline const test::TempDir& appFolder() {
    static const test::TempDir folder;
    return folder;
}

// The folder emptied of what earlier inputs left there (the copies kept
// beside data.dat, the memory of rewrites), so that each input is a folder
// as the user left it. Left in place, the copies of the UTF-8 originals,
// named by a clock that stands still, would take up every free name after
// a thousand UTF-8 inputs, and the next one's first save could keep no copy.
inline const test::TempDir& freshAppFolder() {
    const test::TempDir& folder = appFolder();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path(), error))
        std::filesystem::remove_all(entry.path(), error);
    return folder;
}

}  // namespace tornelle::fuzz
