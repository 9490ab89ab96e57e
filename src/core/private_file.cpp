#include "core/private_file.h"

#include "core/file_primitives.h"

namespace tornelle {

FileStatus replacePrivateFile(const Text& path, std::string_view bytes) {
    // Not read back by the program, so not held to its read bound.
    return primitives::replaceFile(path, bytes, FileAccess::OwnerOnly).result.status;
}

}  // namespace tornelle
