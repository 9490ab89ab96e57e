// The file module on Windows: wide (UTF-16) names throughout, and every
// handle closed before a call returns, on every way out.
//
// Windows has no owner-only modes: the files and folders made here, and a
// replaced file, take the access rights the folder passes on to new entries
// (its inheritable ACL). A replace is the same as on POSIX: a temporary file
// beside the target, flushed, then moved over it with MOVEFILE_WRITE_THROUGH,
// so that the move is on disk when the call returns. A file that another
// program holds open without sharing deletion cannot be replaced; the save
// then fails and the old file stays as it was.
#include "core/file_io.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "core/file_names.h"
#include "core/win32/wide_path.h"

namespace tornelle {
namespace {

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close() { return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

  private:
    HANDLE handle_;
};

class SearchHandle {
  public:
    explicit SearchHandle(HANDLE handle) : handle_(handle) {}
    ~SearchHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) ::FindClose(handle_);
    }
    SearchHandle(const SearchHandle&) = delete;
    SearchHandle& operator=(const SearchHandle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Seconds between 1601-01-01, where file times count from, and 1970-01-01.
constexpr std::int64_t EpochOffsetSeconds = 11644473600;
constexpr std::int64_t TicksPerSecond = 10000000;

std::int64_t secondsSinceEpoch(const FILETIME& time) {
    const auto ticks =
        static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    std::int64_t seconds = ticks / TicksPerSecond;
    return seconds - EpochOffsetSeconds;
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// The folder part (empty when there is none) and the name part of a path.
std::pair<std::wstring, std::wstring> splitPath(const std::wstring& path) {
    const std::size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos) return {L"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Creates a fresh temporary file beside the target; `tempPath` receives its
// name.
HANDLE createTempFile(const std::wstring& folder, const std::wstring& name,
                      std::wstring& tempPath) {
    const Text textName(name.begin(), name.end());
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        tempPath = folder + widePath(tempFileName(textName));
        HANDLE file = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = ::GetLastError();
        if (file != INVALID_HANDLE_VALUE ||
            (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS))
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Opening the target for writing (and closing it at once) is the one way to
// learn whether the ACL and the other programs holding it let us write it.
bool mayWrite(const std::wstring& target) {
    Handle file(::CreateFileW(target.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid();
}

// Replaces the file through a temporary file; `modified`, when given,
// becomes the new file's modification time before it is flushed.
FileStatus replaceFile(const Text& path, std::string_view bytes, const FILETIME* modified) {
    const std::wstring target = widePath(path);
    auto [folder, name] = splitPath(target);
    if (name.empty()) return FileStatus::OpenFailed;

    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0 ||
            !mayWrite(target))
            return FileStatus::OpenFailed;
    } else if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return FileStatus::OpenFailed;
    }

    std::wstring tempPath;
    Handle file(createTempFile(folder, name, tempPath));
    if (!file.valid()) return FileStatus::OpenFailed;

    bool ok = writeAll(file.get(), bytes) &&
              (!modified || ::SetFileTime(file.get(), nullptr, nullptr, modified)) &&
              ::FlushFileBuffers(file.get());
    ok = file.close() && ok;
    ok = ok && ::MoveFileExW(tempPath.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        ::DeleteFileW(tempPath.c_str());
        return FileStatus::WriteFailed;
    }
    return FileStatus::Ok;
}

// Reads a file whole; `modified` receives its modification time.
ReadResult readFile(const Text& path, FILETIME* modified) {
    ReadResult result;
    // Reading never stands in the way of another program's replace.
    Handle file(::CreateFileW(widePath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        result.status = isMissing(::GetLastError()) ? FileStatus::Missing : FileStatus::OpenFailed;
        return result;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.status = FileStatus::OpenFailed;
        return result;
    }
    if (modified) *modified = info.ftLastWriteTime;
    try {
        std::string bytes;
        bytes.reserve((std::size_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
        char buffer[65536];
        for (;;) {
            DWORD got = 0;
            if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
                result.status = FileStatus::OpenFailed;
                return result;
            }
            if (got == 0) break;
            bytes.append(buffer, got);
        }
        result.bytes = std::move(bytes);
    } catch (const std::exception&) {
        // Too large to hold in memory.
        result.status = FileStatus::OpenFailed;
    }
    return result;
}

// Why a folder could not be listed: Missing when it, or a folder on its
// path, does not exist; OpenFailed when it is a file or cannot be read.
FileStatus folderFailure(const std::wstring& folder, DWORD error) {
    if (::GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
        return FileStatus::OpenFailed;
    return isMissing(error) || isMissing(::GetLastError()) ? FileStatus::Missing
                                                           : FileStatus::OpenFailed;
}

std::wstring searchPattern(const std::wstring& folder) {
    return folder + (!folder.empty() && folder.back() == L'\\' ? L"*" : L"\\*");
}

bool isFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

ReadResult readWholeFile(const Text& path) {
    return readFile(path, nullptr);
}

FileStatus replaceWholeFile(const Text& path, std::string_view bytes) {
    return replaceFile(path, bytes, nullptr);
}

FileStatus appendToFile(const Text& path, std::string_view bytes) {
    Handle file(::CreateFileW(widePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) return FileStatus::OpenFailed;
    LARGE_INTEGER size{};
    const LARGE_INTEGER zero{};
    if (!::GetFileSizeEx(file.get(), &size) ||
        !::SetFilePointerEx(file.get(), zero, nullptr, FILE_END))
        return FileStatus::OpenFailed;
    if (writeAll(file.get(), bytes) && ::FlushFileBuffers(file.get())) return FileStatus::Ok;
    // Leave no torn line behind.
    if (::SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.get()))
        ::FlushFileBuffers(file.get());
    return FileStatus::WriteFailed;
}

FileStatus copyFileWithTime(const Text& from, const Text& to) {
    FILETIME modified{};
    ReadResult source = readFile(from, &modified);
    if (source.status != FileStatus::Ok) return source.status;
    return replaceFile(to, source.bytes, &modified);
}

std::optional<std::int64_t> modificationTime(const Text& path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!::GetFileAttributesExW(widePath(path).c_str(), GetFileExInfoStandard, &info))
        return std::nullopt;
    return secondsSinceEpoch(info.ftLastWriteTime);
}

bool deleteFile(const Text& path) {
    return ::DeleteFileW(widePath(path).c_str()) != 0;
}

FileStatus makeFolder(const Text& path) {
    const std::wstring folder = widePath(path);
    if (::CreateDirectoryW(folder.c_str(), nullptr)) return FileStatus::Ok;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS)
        return isFolder(folder) ? FileStatus::Ok : FileStatus::OpenFailed;
    return isMissing(error) ? FileStatus::Missing : FileStatus::OpenFailed;
}

std::vector<Text> listFiles(const Text& path, FileStatus* status) {
    FileStatus ignored = FileStatus::Ok;
    FileStatus& outcome = status ? *status : ignored;
    std::vector<Text> names;
    const std::wstring folder = widePath(path);
    WIN32_FIND_DATAW entry;
    SearchHandle search(::FindFirstFileExW(searchPattern(folder).c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0));
    if (search.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // An empty folder at a drive's root has not even "." to list.
        outcome = error == ERROR_FILE_NOT_FOUND && isFolder(folder) ? FileStatus::Ok
                                                                    : folderFailure(folder, error);
        return names;
    }
    do {
        const Text name(entry.cFileName, entry.cFileName + std::wcslen(entry.cFileName));
        const DWORD skipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN;
        if ((entry.dwFileAttributes & skipped) == 0 && isListedName(name)) names.push_back(name);
    } while (::FindNextFileW(search.get(), &entry));
    if (::GetLastError() != ERROR_NO_MORE_FILES) {
        outcome = FileStatus::OpenFailed;
        return {};
    }
    sortFileNames(names);
    outcome = FileStatus::Ok;
    return names;
}

FileStatus folderStatus(const Text& path) {
    FileStatus status = FileStatus::Ok;
    (void)listFiles(path, &status);
    return status;
}

}  // namespace tornelle
