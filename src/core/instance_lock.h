// One running copy per folder: an exclusive advisory lock on a hidden file
// in AppDir. The OS releases it when the process ends in any way, so a crash
// leaves no stale lock behind.
#pragma once

#include <cstdint>

#include "core/file_failure.h"
#include "core/text.h"

namespace tornelle {

inline constexpr TextView LockFileName = u".tornelle.lock";

enum class LockStatus {
    Held,         // this copy now owns the folder
    Busy,         // another copy owns it
    Unavailable,  // a read-only folder without a lock file: no copy can lock it
    Broken,       // a lock file is there but cannot be locked (see failure())
};

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on `path` without waiting; the file is created 0600
    // when missing. A link in its place is never followed. A lock already
    // held is released first.
    LockStatus acquire(const Text& path);
    void release();
    bool held() const;
    // Why the last acquire() said Broken.
    FileFailure failure() const { return failure_; }

  private:
    LockStatus refused(FileFailure failure);

    // The open lock file: a descriptor on POSIX, a HANDLE on Windows.
    std::intptr_t handle_ = -1;
    FileFailure failure_ = FileFailure::None;
};

}  // namespace tornelle
