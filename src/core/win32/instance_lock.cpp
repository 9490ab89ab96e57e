// The folder lock on Windows: LockFileEx on the lock file. The lock belongs
// to the open handle, so two locks in one process exclude each other as
// well, and Windows lets go of it when the process ends in any way.
#include "core/instance_lock.h"

#include <windows.h>

#include <cstdio>

#include "core/win32/wide_path.h"

namespace tornelle {
namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A link in the lock file's place is opened itself, not followed: the lock
// never creates a file outside the folder.
constexpr DWORD OpenFlags = FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT;

HANDLE openLockFile(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr,
                                OPEN_ALWAYS, OpenFlags, nullptr);
    // In a folder we may only read, an existing lock file still excludes.
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
        file = ::CreateFileW(path.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                             OpenFlags, nullptr);
    return file;
}

HANDLE asHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

InstanceLock::~InstanceLock() {
    release();
}

LockStatus InstanceLock::acquire(const Text& path) {
    release();
    HANDLE file = openLockFile(widePath(path));
    if (file == INVALID_HANDLE_VALUE) return LockStatus::Failed;
    OVERLAPPED whole{};
    if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        handle_ = reinterpret_cast<std::intptr_t>(file);
        return LockStatus::Held;
    }
    const bool busy = ::GetLastError() == ERROR_LOCK_VIOLATION;
    ::CloseHandle(file);
    return busy ? LockStatus::Busy : LockStatus::Failed;
}

void InstanceLock::release() {
    if (handle_ == -1) return;
    ::CloseHandle(asHandle(handle_));
    handle_ = -1;
}

bool InstanceLock::held() const {
    return handle_ != -1;
}

std::string instanceChannelName(const Text& appDir) {
    // FNV-1a over the folder (letter case folded, as Windows' names ignore
    // it) and the user's name: stable from run to run and build to build.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::uint16_t unit) {
        for (int shift : {0, 8}) {
            hash ^= static_cast<std::uint8_t>(unit >> shift);
            hash *= 1099511628211ull;
        }
    };
    std::wstring folder = widePath(appDir);
    if (!folder.empty()) ::CharUpperBuffW(folder.data(), static_cast<DWORD>(folder.size()));
    for (wchar_t unit : folder) mix(static_cast<std::uint16_t>(unit));
    mix(0);
    wchar_t user[257] = {};
    DWORD length = sizeof user / sizeof user[0];
    if (::GetUserNameW(user, &length))
        for (DWORD i = 0; i + 1 < length; ++i) mix(static_cast<std::uint16_t>(user[i]));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return "tornelle-" + std::string(hex);
}

}  // namespace tornelle
