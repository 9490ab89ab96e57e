// The folder lock on POSIX: flock on the lock file. An flock belongs to the
// open file, so two locks in one process exclude each other as well.
#include "core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/posix/native_path.h"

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
    ::close(static_cast<int>(handle_));
    handle_ = -1;
}

bool InstanceLock::held() const {
    return handle_ >= 0;
}

std::string instanceChannelName(const Text& appDir) {
    // FNV-1a: stable from run to run and from build to build.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : nativePath(appDir)) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return "tornelle-" + std::string(hex) + "-" + std::to_string(::getuid());
}

}  // namespace tornelle
