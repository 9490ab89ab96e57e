// Modification times in whole seconds since the epoch, set and read apart
// from the program's file module.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tornelle::test {

inline void setModificationTime(const std::filesystem::path& path, std::int64_t seconds) {
#ifdef _WIN32
    // The standard library cannot set a folder's time here; the backup
    // semantics flag opens folders as well as files.
    HANDLE handle = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << path;
    const auto ticks = static_cast<std::uint64_t>(seconds + 11644473600) * 10000000u;
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const BOOL set = ::SetFileTime(handle, nullptr, nullptr, &time);
    ::CloseHandle(handle);
    ASSERT_TRUE(set) << path;
#else
    using namespace std::chrono;
    std::filesystem::last_write_time(path, file_clock::from_sys(sys_seconds(seconds * 1s)));
#endif
}

inline std::int64_t modifiedAt(const std::filesystem::path& path) {
    using namespace std::chrono;
    const auto when = file_clock::to_sys(std::filesystem::last_write_time(path));
    return floor<seconds>(when).time_since_epoch().count();
}

}  // namespace tornelle::test
