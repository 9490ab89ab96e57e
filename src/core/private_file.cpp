#include "core/private_file.h"

namespace tornelle {

FileStatus replacePrivateFile(const Text& path, std::string_view bytes) {
    return replaceWholeFile(path, bytes, nullptr, FileAccess::OwnerOnly);
}

}  // namespace tornelle
