// Writing a file that holds secrets in the clear.
#pragma once

#include <string_view>

#include "core/file_io.h"

namespace tornelle {

// Replaces the file as replaceWholeFile does, whatever its size (the
// program never reads it back), and leaves it readable and writable by its
// owner alone: an older file of that name that others could read is closed
// to them before the new content goes in (a replaced file keeps its mode).
// OpenFailed when that cannot be done.
[[nodiscard]] FileStatus replacePrivateFile(const Text& path, std::string_view bytes);

}  // namespace tornelle
