// The file module on Windows: wide (UTF-16) names throughout, and every
// handle closed before a call returns, on every way out.
//
// Windows has no owner-only modes: the files and folders made here, and a
// replaced file, take the access rights the folder passes on to new entries
// (its inheritable ACL). A replace is the same as on POSIX: a temporary file
// beside the target, flushed, then moved over it with MOVEFILE_WRITE_THROUGH,
// so that the move is on disk when the call returns. A file that another
// program holds open without sharing deletion cannot be replaced; the save
// then fails and the old file stays as it was. Symbolic links (reparse
// points) are not followed when replacing: the link itself is replaced.
#include "core/file_io.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <exception>
#include <new>
#include <utility>

#include "core/file_names.h"
#include "core/file_primitives.h"
#include "core/win32/os_errors.h"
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
    // Closes now: a close can be the first to report a failed write.
    bool close() { return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

  private:
    HANDLE handle_;
};

class SearchHandle {
  public:
    explicit SearchHandle(HANDLE handle) : handle_(handle) {}
    ~SearchHandle() {
        if (valid()) ::FindClose(handle_);
    }
    SearchHandle(const SearchHandle&) = delete;
    SearchHandle& operator=(const SearchHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

DWORD attributesOf(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str());
}

bool has(DWORD attributes, DWORD flag) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & flag) != 0;
}

// Seconds between 1601-01-01, where file times count from, and 1970-01-01.
constexpr std::int64_t EpochOffsetSeconds = 11644473600;
constexpr std::int64_t TicksPerSecond = 10000000;  // of 100 ns

std::int64_t ticksOf(const FILETIME& time) {
    return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) |
                                     time.dwLowDateTime);
}

std::int64_t secondsSinceEpoch(const FILETIME& time) {
    return ticksOf(time) / TicksPerSecond - EpochOffsetSeconds;
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    FileIdentity identity;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    identity.size =
        static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    identity.modifiedSeconds = secondsSinceEpoch(info.ftLastWriteTime);
    identity.modifiedNanoseconds = ticksOf(info.ftLastWriteTime) % TicksPerSecond * 100;
    return identity;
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

// The folder part with its final separator (empty when there is none) and
// the name part of a path.
std::pair<std::wstring, std::wstring> splitPath(const std::wstring& path) {
    const std::size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos) return {L"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::wstring withoutFinalSeparator(std::wstring folder) {
    while (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
    return folder;
}

// Creates a fresh temporary file beside the target; `tempPath` receives its
// name.
HANDLE createTempFile(const std::wstring& folder, const std::wstring& name,
                      std::wstring& tempPath) {
    const Text textName = fromWidePath(name);
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        tempPath = folder + widePath(tempFileName(textName));
        HANDLE file = ::CreateFileW(tempPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = ::GetLastError();
        if (file != INVALID_HANDLE_VALUE ||
            (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS))
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Opening the target for writing (and closing it at once) is the one way to
// learn whether its ACL and the programs holding it let us write it.
bool mayWrite(const std::wstring& target) {
    Handle file(::CreateFileW(target.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid();
}

// Writes the temporary file: the bytes, `modified` (when given) as its
// modification time, flushed; `identity` receives what it is then.
bool writeTempFile(HANDLE file, std::string_view bytes, const FILETIME* modified,
                   FileIdentity& identity, FileFaults& faults) {
    BY_HANDLE_FILE_INFORMATION info;
    if (faults.fails(FileStep::Write) || !writeAll(file, bytes) ||
        (modified && !::SetFileTime(file, nullptr, nullptr, modified)) ||
        !::FlushFileBuffers(file) || !::GetFileInformationByHandle(file, &info))
        return false;
    identity = identityOf(info);
    return true;
}

// Writes `bytes` to a temporary file beside `target` and moves it over the
// target. The move is written through; a fault there leaves the new file in
// place, not confirmed on the disk.
primitives::Replaced replaceThroughTempFile(const std::wstring& target, std::string_view bytes,
                                            const FILETIME* modified, FileFaults& faults) {
    auto [folder, name] = splitPath(target);
    if (name.empty()) return {{FileStatus::OpenFailed, std::nullopt}};
    std::wstring tempPath;
    Handle file(createTempFile(folder, name, tempPath));
    if (!file.valid()) return {{FileStatus::OpenFailed, std::nullopt}, true};
    FileIdentity identity;
    bool ok = writeTempFile(file.get(), bytes, modified, identity, faults);
    ok = file.close() && !faults.fails(FileStep::CloseFile) && ok;
    ok = ok && ::MoveFileExW(tempPath.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        ::DeleteFileW(tempPath.c_str());
        return {{FileStatus::WriteFailed, std::nullopt}};
    }
    if (faults.fails(FileStep::FlushFolder)) return {{FileStatus::WriteFailed, identity}};
    return {{FileStatus::Ok, identity}};
}

ReadResult readFailed(FileStatus status, FileFailure failure) {
    ReadResult result;
    result.status = status;
    result.failure = failure;
    return result;
}

// Reads a regular file whole; `modified` receives its modification time.
// A device is not even opened: opening one may wait or act.
ReadResult readFile(const Text& path, FILETIME* modified, FileFaults& faults) {
    const std::wstring name = widePath(path);
    const DWORD attributes = attributesOf(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (isMissing(error)) return readFailed(FileStatus::Missing, FileFailure::None);
        return readFailed(FileStatus::OpenFailed, failureOf(error));
    }
    if (has(attributes, FILE_ATTRIBUTE_DIRECTORY))
        return readFailed(FileStatus::OpenFailed, FileFailure::Folder);
    // Reading never stands in the way of another program's replace.
    Handle file(::CreateFileW(name.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        if (isMissing(error)) return readFailed(FileStatus::Missing, FileFailure::None);
        return readFailed(FileStatus::OpenFailed, failureOf(error));
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (const FileFailure kind = kindFailure(file.get(), info); kind != FileFailure::None)
        return readFailed(FileStatus::OpenFailed, kind);
    const FileIdentity identity = identityOf(info);
    if (identity.size > MaxReadSize)
        return readFailed(FileStatus::OpenFailed, FileFailure::TooLarge);
    if (modified) *modified = info.ftLastWriteTime;
    if (faults.fails(FileStep::Read))
        return readFailed(FileStatus::OpenFailed, FileFailure::IoError);
    ReadResult result;
    try {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(identity.size));
        char buffer[65536];
        for (;;) {
            DWORD got = 0;
            if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
                return readFailed(FileStatus::OpenFailed, failureOf(::GetLastError()));
            if (got == 0) break;
            // The file may grow while it is read.
            if (bytes.size() + got > static_cast<std::size_t>(MaxReadSize))
                return readFailed(FileStatus::OpenFailed, FileFailure::TooLarge);
            bytes.append(buffer, got);
        }
        result.bytes = std::move(bytes);
    } catch (const std::bad_alloc&) {
        return readFailed(FileStatus::OpenFailed, FileFailure::OutOfMemory);
    } catch (const std::exception&) {
        return readFailed(FileStatus::OpenFailed, FileFailure::Other);
    }
    result.identity = identity;
    return result;
}

// Why a folder could not be listed: Missing when it, or a folder on its
// path, does not exist; OpenFailed when it is a file or cannot be read.
FileStatus folderFailure(const std::wstring& folder, DWORD error) {
    if (attributesOf(folder) != INVALID_FILE_ATTRIBUTES) return FileStatus::OpenFailed;
    return isMissing(error) || isMissing(::GetLastError()) ? FileStatus::Missing
                                                           : FileStatus::OpenFailed;
}

std::wstring searchPattern(const std::wstring& folder, const wchar_t* pattern) {
    return folder + (!folder.empty() && folder.back() == L'\\' ? L"" : L"\\") + pattern;
}

}  // namespace

namespace primitives {

// Windows has no owner-only modes: `access` changes nothing here.
Replaced replaceFile(const Text& path, std::string_view bytes, FileAccess, FileFaults& faults) {
    const std::wstring target = widePath(path);
    // A move would also replace a file we may not write; refuse that as
    // opening it for writing would.
    const DWORD attributes = attributesOf(target);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (has(attributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY) ||
            !mayWrite(target))
            return {{FileStatus::OpenFailed, std::nullopt}};
    } else if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return {{FileStatus::OpenFailed, std::nullopt}};
    }
    return replaceThroughTempFile(target, bytes, nullptr, faults);
}

WriteResult appendInPlace(const Text& path, std::string_view lineEnd, std::string_view bytes,
                          FileAccess, FileFaults& faults) {
    const WriteResult refused{FileStatus::OpenFailed, std::nullopt};
    Handle file(::CreateFileW(widePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) return refused;
    LARGE_INTEGER size{};
    const LARGE_INTEGER zero{};
    if (!::GetFileSizeEx(file.get(), &size) ||
        !::SetFilePointerEx(file.get(), zero, nullptr, FILE_END))
        return refused;
    BY_HANDLE_FILE_INFORMATION info;
    if (!faults.fails(FileStep::Write) && writeAll(file.get(), lineEnd) &&
        writeAll(file.get(), bytes) && ::FlushFileBuffers(file.get())) {
        WriteResult result;
        if (::GetFileInformationByHandle(file.get(), &info)) result.written = identityOf(info);
        return result;
    }
    // Leave no torn line behind.
    if (::SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.get()))
        ::FlushFileBuffers(file.get());
    return {FileStatus::WriteFailed, std::nullopt};
}

ReadResult readFile(const Text& path, FileFaults& faults) {
    return tornelle::readFile(path, nullptr, faults);
}

NewFile createNewFile(const Text& path, std::string_view bytes, FileFaults& faults) {
    const std::wstring name = widePath(path);
    Handle file(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFile::Taken
                                                                           : NewFile::Failed;
    }
    bool ok = !faults.fails(FileStep::Write) && writeAll(file.get(), bytes) &&
              ::FlushFileBuffers(file.get());
    ok = file.close() && !faults.fails(FileStep::CloseFile) && ok;
    if (!ok) {
        ::DeleteFileW(name.c_str());
        return NewFile::Failed;
    }
    return NewFile::Created;
}

}  // namespace primitives

FileIdentity fileIdentity(const Text& path, FileStatus& status) {
    // Backup semantics opens folders too, to tell them apart.
    Handle file(::CreateFileW(widePath(path).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.valid()) {
        status = isMissing(::GetLastError()) ? FileStatus::Missing : FileStatus::OpenFailed;
        return {};
    }
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        status = FileStatus::OpenFailed;
        return {};
    }
    const bool regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                         ::GetFileType(file.get()) == FILE_TYPE_DISK;
    status = regular ? FileStatus::Ok : FileStatus::WrongKind;
    return identityOf(info);
}

WriteResult copyFileWithTime(const Text& from, const Text& to, FileFaults& faults) {
    FILETIME modified{};
    ReadResult source = readFile(from, &modified, faults);
    if (source.status != FileStatus::Ok) return {source.status, std::nullopt};

    const std::wstring target = widePath(to);
    auto [folder, name] = splitPath(target);
    if (name.empty()) return {FileStatus::OpenFailed, std::nullopt};
    // Neither the copy nor its folder may be a link (a reparse point).
    if (!folder.empty()) {
        const DWORD folderAttributes = attributesOf(withoutFinalSeparator(folder));
        if (folderAttributes == INVALID_FILE_ATTRIBUTES)
            return {isMissing(::GetLastError()) ? FileStatus::Missing : FileStatus::OpenFailed,
                    std::nullopt};
        if (!has(folderAttributes, FILE_ATTRIBUTE_DIRECTORY) ||
            has(folderAttributes, FILE_ATTRIBUTE_REPARSE_POINT))
            return {FileStatus::WrongKind, std::nullopt};
    }
    const DWORD attributes = attributesOf(target);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (has(attributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            return {FileStatus::WrongKind, std::nullopt};
    } else if (!isMissing(::GetLastError())) {
        return {FileStatus::OpenFailed, std::nullopt};
    }
    return primitives::withDigest(
        replaceThroughTempFile(target, source.bytes, &modified, faults).result, {source.bytes});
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
    if (error == ERROR_ALREADY_EXISTS) {
        // A link is not taken for the folder, even when it names one.
        const DWORD attributes = attributesOf(withoutFinalSeparator(folder));
        if (attributes == INVALID_FILE_ATTRIBUTES) return FileStatus::OpenFailed;
        return has(attributes, FILE_ATTRIBUTE_DIRECTORY) &&
                       !has(attributes, FILE_ATTRIBUTE_REPARSE_POINT)
                   ? FileStatus::Ok
                   : FileStatus::WrongKind;
    }
    return isMissing(error) ? FileStatus::Missing : FileStatus::OpenFailed;
}

// The folder's ACL decides, and only trying tells: a hidden temporary file
// that is gone again when its handle closes.
bool folderWritable(const Text& path) {
    const std::wstring folder = widePath(path);
    const std::wstring probe = searchPattern(folder, widePath(tempFileName(u"probe")).c_str());
    Handle file(::CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.valid();
}

std::vector<Text> listFiles(const Text& path, FileStatus* status) {
    FileStatus ignored = FileStatus::Ok;
    FileStatus& outcome = status ? *status : ignored;
    std::vector<Text> names;
    const std::wstring folder = widePath(path);
    WIN32_FIND_DATAW entry;
    SearchHandle search(::FindFirstFileExW(searchPattern(folder, L"*").c_str(), FindExInfoBasic,
                                           &entry, FindExSearchNameMatch, nullptr, 0));
    if (!search.valid()) {
        const DWORD error = ::GetLastError();
        // An empty folder at a drive's root has not even "." to list.
        outcome =
            error == ERROR_FILE_NOT_FOUND && has(attributesOf(folder), FILE_ATTRIBUTE_DIRECTORY)
                ? FileStatus::Ok
                : folderFailure(folder, error);
        return names;
    }
    do {
        const Text name = fromWidePath(entry.cFileName);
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

namespace {

// A file with a second name (a hard link) is someone's file, not a leftover.
bool hasOneName(const std::wstring& path) {
    Handle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    return file.valid() && ::GetFileInformationByHandle(file.get(), &info) &&
           info.nNumberOfLinks == 1;
}

}  // namespace

int removeTempFiles(const Text& path, ReplacedName replaced) {
    const std::wstring folder = withoutFinalSeparator(widePath(path));
    // A folder that is a link is not followed.
    if (has(attributesOf(folder), FILE_ATTRIBUTE_REPARSE_POINT)) return 0;
    const std::wstring pattern = searchPattern(folder, (widePath(TempFilePrefix) + L"*").c_str());
    WIN32_FIND_DATAW entry;
    SearchHandle search(::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0));
    if (!search.valid()) return 0;
    std::vector<std::wstring> leftovers;
    do {
        const DWORD kept = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        // The pattern's match is loose (short names, letter case): check the
        // whole name.
        if ((entry.dwFileAttributes & kept) == 0 &&
            isTempFileName(fromWidePath(entry.cFileName), replaced))
            leftovers.push_back(searchPattern(folder, entry.cFileName));
    } while (::FindNextFileW(search.get(), &entry));
    int removed = 0;
    for (const std::wstring& name : leftovers) {
        if (hasOneName(name) && ::DeleteFileW(name.c_str())) ++removed;
    }
    return removed;
}

}  // namespace tornelle
