#include "core/private_file.h"

#include "core/file_primitives.h"

namespace tornelle {

WriteResult replacePrivateFile(const Text& path, std::string_view bytes, FileFaults& faults) {
    // Not read back by the program, so not held to its read bound.
    return primitives::withDigest(
        primitives::replaceFile(path, bytes, FileAccess::OwnerOnly, faults).result, {bytes});
}

}  // namespace tornelle
