#include "core/posix/os_errors.h"

#include <sys/stat.h>

#include <cerrno>

namespace tornelle {

FileFailure failureOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return FileFailure::NoPermission;
        case EISDIR:
            return FileFailure::Folder;
        case ENXIO:
        case ENODEV:
        case ETXTBSY:
            return FileFailure::NotAFile;
        case ELOOP:
            return FileFailure::Link;
        case EIO:
            return FileFailure::IoError;
        case EFBIG:
        case EOVERFLOW:
            return FileFailure::TooLarge;
        case ENOMEM:
            return FileFailure::OutOfMemory;
        default:
            return FileFailure::Other;
    }
}

FileFailure lockingFailureOf(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL ? FileFailure::NoLocking
                                                                     : FileFailure::Other;
}

FileFailure kindFailure(mode_t mode) {
    if (S_ISDIR(mode)) return FileFailure::Folder;
    if (!S_ISREG(mode)) return FileFailure::NotAFile;
    return FileFailure::None;
}

}  // namespace tornelle
