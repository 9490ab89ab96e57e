// Windows has no owner-only modes: the new file takes the access rights its
// folder passes on (the program's folder under the user's profile is the
// user's alone unless its owner shared it).
#include "core/private_file.h"

#include "core/file_primitives.h"

namespace tornelle {

FileStatus replacePrivateFile(const Text& path, std::string_view bytes) {
    // Not read back by the program, so not held to its read bound.
    return primitives::replaceFile(path, bytes, nullptr, nullptr);
}

}  // namespace tornelle
