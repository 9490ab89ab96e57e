// The folder lock on POSIX: flock on the lock file. An flock belongs to the
// open file, so two locks in one process exclude each other as well.
#include "core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/file_io.h"

namespace tornelle {
namespace {

int openLockFile(const std::string& path) {
    // A link in the lock file's place is not followed: the lock never
    // creates a file outside the folder.
    constexpr int Flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | Flags, 0600);
    } while (fd < 0 && errno == EINTR);
    // In a folder we may only read, an existing lock file still excludes.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        do {
            fd = ::open(path.c_str(), O_RDONLY | Flags);
        } while (fd < 0 && errno == EINTR);
    }
    return fd;
}

}  // namespace

InstanceLock::~InstanceLock() {
    release();
}

LockStatus InstanceLock::acquire(const Text& path) {
    release();
    const int fd = openLockFile(nativePath(path));
    if (fd < 0) return LockStatus::Failed;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        handle_ = fd;
        return LockStatus::Held;
    }
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? LockStatus::Busy : LockStatus::Failed;
}

void InstanceLock::release() {
    if (handle_ < 0) return;
    ::close(handle_);
    handle_ = -1;
}

bool InstanceLock::held() const {
    return handle_ >= 0;
}

}  // namespace tornelle
