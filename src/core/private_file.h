// Writing a file that holds secrets in the clear.
#pragma once

#include <string_view>

#include "core/file_io.h"

namespace tornelle {

// Replaces the file as replaceWholeFile does, whatever its size (the
// program never reads it back), and leaves it readable and writable by its
// owner alone, whatever mode an older file of that name had: the new content
// is never open to others, not even for a moment. (Windows has no such
// modes: there the file takes its folder's rights.)
WriteResult replacePrivateFile(const Text& path, std::string_view bytes,
                               FileFaults& faults = noFileFaults());

}  // namespace tornelle
