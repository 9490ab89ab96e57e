// The name POSIX knows a path by: its bytes (see toPathBytes).
#pragma once

#include <string>

#include "core/text.h"

namespace tornelle {

inline std::string nativePath(const Text& path) {
    return toPathBytes(path);
}

}  // namespace tornelle
