// The folder lock on Windows: LockFileEx on the lock file. The lock belongs
// to the open handle, so two locks in one process exclude each other as
// well, and Windows lets go of it when the process ends in any way.
#include "core/instance_lock.h"

#include <windows.h>

#include "core/win32/os_errors.h"
#include "core/win32/wide_path.h"

namespace tornelle {
namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A link in the lock file's place is opened itself, not followed: the lock
// never creates a file outside the folder.
constexpr DWORD OpenFlags = FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT;

HANDLE asHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

FileFailure attributeFailure(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return FileFailure::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileFailure::Folder;
    return FileFailure::None;
}

// Why a lock file that is there could not be opened: what stands in its
// place, else what the system said.
FileFailure openFailure(const std::wstring& path, DWORD error) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        if (const FileFailure failure = attributeFailure(attributes); failure != FileFailure::None)
            return failure;
    return failureOf(error);
}

}  // namespace

LockStatus InstanceLock::acquire(const Text& path) {
    release();
    failure_ = FileFailure::None;
    const std::wstring wide = widePath(path);
    HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr,
                                OPEN_ALWAYS, OpenFlags, nullptr);
    // In a folder we may only read, an existing lock file still excludes;
    // where there is none, no copy can make one.
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
        file = ::CreateFileW(wide.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                             OpenFlags, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND)
            return LockStatus::Unavailable;
    }
    if (file == INVALID_HANDLE_VALUE) return refused(openFailure(wide, ::GetLastError()));
    BY_HANDLE_FILE_INFORMATION info{};
    if (const FileFailure kind = kindFailure(file, info); kind != FileFailure::None) {
        ::CloseHandle(file);
        return refused(kind);
    }
    OVERLAPPED whole{};
    if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        handle_ = reinterpret_cast<std::intptr_t>(file);
        return LockStatus::Held;
    }
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (error == ERROR_LOCK_VIOLATION) return LockStatus::Busy;
    return refused(lockingFailureOf(error));
}

void InstanceLock::release() {
    if (handle_ == -1) return;
    ::CloseHandle(asHandle(handle_));
    handle_ = -1;
}

bool InstanceLock::held() const {
    return handle_ != -1;
}

}  // namespace tornelle
