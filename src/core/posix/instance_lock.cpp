// The folder lock on POSIX: flock on the lock file. An flock belongs to the
// open file, so two locks in one process exclude each other as well.
#include "core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/posix/native_path.h"
#include "core/posix/os_errors.h"

namespace tornelle {
namespace {

// A link in the lock file's place is not followed (the lock never creates
// a file outside the folder), and a FIFO there does not wait for a writer.
constexpr int OpenFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;

int openRetrying(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | OpenFlags, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

FileFailure openedFileFailure(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return FileFailure::Other;
    return kindFailure(info.st_mode);
}

}  // namespace

LockStatus InstanceLock::acquire(const Text& path) {
    release();
    failure_ = FileFailure::None;
    const std::string native = nativePath(path);
    int fd = openRetrying(native, O_RDWR | O_CREAT);
    // In a folder we may only read, an existing lock file still excludes;
    // where there is none, no copy can make one.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        fd = openRetrying(native, O_RDONLY);
        if (fd < 0 && errno == ENOENT) return LockStatus::Unavailable;
    }
    if (fd < 0) return refused(failureOf(errno));
    if (const FileFailure kind = openedFileFailure(fd); kind != FileFailure::None) {
        ::close(fd);
        return refused(kind);
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        handle_ = fd;
        return LockStatus::Held;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return LockStatus::Busy;
    return refused(lockingFailureOf(error));
}

void InstanceLock::release() {
    if (handle_ < 0) return;
    ::close(static_cast<int>(handle_));
    handle_ = -1;
}

bool InstanceLock::held() const {
    return handle_ >= 0;
}

}  // namespace tornelle
