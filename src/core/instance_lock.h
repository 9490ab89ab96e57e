// One running copy per folder: an exclusive advisory lock on a hidden file
// in AppDir. The OS releases it when the process ends in any way, so a crash
// leaves no stale lock behind.
#pragma once

#include <cstdint>
#include <string>

#include "core/text.h"

namespace tornelle {

inline constexpr TextView LockFileName = u".tornelle.lock";

enum class LockStatus {
    Held,    // this copy now owns the folder
    Busy,    // another copy owns it
    Failed,  // no lock could be taken (a read-only folder, no locking there)
};

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on `path` without waiting; the file is created 0600
    // when missing. A lock already held is released first.
    LockStatus acquire(const Text& path);
    void release();
    bool held() const;

  private:
    // The open lock file: a descriptor on POSIX, a HANDLE on Windows.
    std::intptr_t handle_ = -1;
};

// The name of the local channel on which the copy that holds `appDir`
// listens: the same in every copy a user starts on that folder, another one
// for other folders and other users.
std::string instanceChannelName(const Text& appDir);

}  // namespace tornelle
