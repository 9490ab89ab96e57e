#include "core/private_file.h"

#include <sys/stat.h>

#include "core/file_primitives.h"

namespace tornelle {

FileStatus replacePrivateFile(const Text& path, std::string_view bytes) {
    const std::string target = toUtf8(path);
    struct stat info;
    // stat and chmod follow symbolic links, as the replace writes through them.
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0) {
        if (::chmod(target.c_str(), info.st_mode & 07700) != 0) return FileStatus::OpenFailed;
    }
    // Not read back by the program, so not held to its read bound.
    return primitives::replaceFile(path, bytes, nullptr, nullptr);
}

}  // namespace tornelle
