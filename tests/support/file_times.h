// Modification times since the epoch, set and read apart from the program's
// file module.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tornelle::test {

#ifdef _WIN32
// File times count 100 ns steps from 1601; the standard library here keeps
// whole seconds and cannot set a folder's time.
inline constexpr std::int64_t EpochOffsetSeconds = 11644473600;
#endif

inline void setModificationTime(const std::filesystem::path& path, std::int64_t seconds,
                                std::int64_t nanos = 0) {
#ifdef _WIN32
    HANDLE handle = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << path;
    const auto ticks =
        static_cast<std::uint64_t>((seconds + EpochOffsetSeconds) * 10000000 + nanos / 100);
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const BOOL set = ::SetFileTime(handle, nullptr, nullptr, &time);
    ::CloseHandle(handle);
    ASSERT_TRUE(set) << path;
#else
    using namespace std::chrono;
    std::filesystem::last_write_time(
        path, file_clock::from_sys(sys_time<nanoseconds>(seconds * 1s + nanos * 1ns)));
#endif
}

// Nanoseconds since the epoch.
inline std::int64_t modifiedAtNanoseconds(const std::filesystem::path& path) {
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info)) return -1;
    const auto ticks =
        static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime);
    return (ticks - EpochOffsetSeconds * 10000000) * 100;
#else
    using namespace std::chrono;
    const auto when = file_clock::to_sys(std::filesystem::last_write_time(path));
    return duration_cast<nanoseconds>(when.time_since_epoch()).count();
#endif
}

inline std::int64_t modifiedAt(const std::filesystem::path& path) {
    const std::int64_t nanos = modifiedAtNanoseconds(path);
    return nanos >= 0 ? nanos / 1000000000 : -((-nanos + 999999999) / 1000000000);
}

}  // namespace tornelle::test
