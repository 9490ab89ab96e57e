// The file module on POSIX. Every descriptor is closed before a call
// returns, on every way out.
#include "core/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <new>
#include <string_view>
#include <utility>

#include "core/file_names.h"
#include "core/file_primitives.h"
#include "core/posix/os_errors.h"

namespace tornelle {
namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now: a close can be the first to report a failed write.
    bool close() {
        int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

class FolderHandle {
  public:
    explicit FolderHandle(DIR* dir) : dir_(dir) {}
    ~FolderHandle() {
        if (dir_) ::closedir(dir_);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    DIR* get() const { return dir_; }

  private:
    DIR* dir_;
};

std::string osPath(const Text& path) {
    return toPathBytes(path);
}

int openFile(const std::string& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool isMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// Why a folder could not be opened: Missing when it, or a folder on its
// path, does not exist; OpenFailed when it is a file or cannot be read.
FileStatus folderFailure(const std::string& path, int error) {
    if (error == ENOTDIR) {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 ? FileStatus::OpenFailed : FileStatus::Missing;
    }
    return error == ENOENT ? FileStatus::Missing : FileStatus::OpenFailed;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool syncFile(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// A rename reaches the disk only with its folder. A file system that cannot
// flush folders (EINVAL) has nothing more to do; a folder we may not open
// for reading cannot be flushed by us at all.
bool syncFolder(const std::string& folder) {
    FileDescriptor fd(openFile(folder, O_RDONLY | O_DIRECTORY));
    if (!fd.valid()) return true;
    return syncFile(fd.get()) || errno == EINVAL;
}

bool readLink(const std::string& path, std::string& target) {
    std::string buffer(256, '\0');
    for (;;) {
        ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            target = std::move(buffer);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The folder part ("." when there is none) and the name part of a path.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Follows symbolic links to the file they end at (which may not exist yet),
// so that replacing writes through a link instead of putting a plain file in
// its place.
bool resolveLinks(std::string& path) {
    constexpr int MaxLinks = 40;  // the kernel's own limit
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string target;
        if (!readLink(path, target) || target.empty()) return false;
        if (target.front() != '/') {
            std::string folder = splitPath(path).first;
            target = (folder.back() == '/' ? folder : folder + '/') + target;
        }
        path = std::move(target);
    }
    return false;
}

std::string withSlash(const std::string& folder) {
    return folder.back() == '/' ? folder : folder + '/';
}

// Creates a fresh temporary file (0600) named for `name`, at `folder` + its
// name relative to `dirFd`; `tempPath` receives the path as given to openat.
int createTempFile(int dirFd, const std::string& folder, const std::string& name,
                   std::string& tempPath) {
    const Text textName = fromPathBytes(name);
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        tempPath = folder + toPathBytes(tempFileName(textName));
        int fd;
        do {
            fd = ::openat(dirFd, tempPath.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A file in the folder that has no name yet (0600): a kill before it is
// linked leaves nothing behind. -1 where the system or the file system has
// no such files.
int createUnnamedFile(int dirFd, const std::string& folder) {
#ifdef O_TMPFILE
    int fd;
    do {
        fd = ::openat(dirFd, folder.empty() ? "." : folder.c_str(),
                      O_WRONLY | O_TMPFILE | O_CLOEXEC | O_NOCTTY, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
#else
    (void)dirFd;
    (void)folder;
    return -1;
#endif
}

// Gives the unnamed file a temporary name for `name`, to be renamed at once.
bool linkUnnamedFile(int fd, int dirFd, const std::string& folder, const std::string& name,
                     std::string& tempPath) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const Text textName = fromPathBytes(name);
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        tempPath = folder + toPathBytes(tempFileName(textName));
        if (::linkat(AT_FDCWD, self.c_str(), dirFd, tempPath.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return false;
}

FileIdentity identityOf(const struct stat& info) {
    FileIdentity identity;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::int64_t>(info.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return identity;
}

// Writes a temporary file that is then renamed over the target: the bytes,
// `modified` (when given) as its modification time, flushed; it gets `mode`
// only at the end, so a copy left by a kill stays the owner's alone.
// `identity` receives what the file is once written.
bool writeTempFile(int fd, std::string_view bytes, const struct timespec* modified, mode_t mode,
                   FileIdentity& identity, FileFaults& faults) {
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      modified ? *modified : timespec{0, UTIME_OMIT}};
    if (faults.fails(FileStep::Write) || !writeAll(fd, bytes) ||
        (modified && ::futimens(fd, times) != 0) || !syncFile(fd) || ::fchmod(fd, mode) != 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0) return false;
    identity = identityOf(info);
    return true;
}

// Puts a new file holding the bytes at `folder` + `name` (relative to
// `dirFd`, `folder` empty or ending with a slash) through a temporary file
// that is renamed over it. The temporary file has no name while it is
// written where the file system allows; else it is a named one.
// OpenFailed, with noNewFile, when the folder takes no new file;
// WriteFailed when writing or the rename failed, or when the close after
// the rename did (the file is then the new one, and its identity given).
primitives::Replaced placeNewFile(int dirFd, const std::string& folder, const std::string& name,
                                  std::string_view bytes, const struct timespec* modified,
                                  mode_t mode, FileFaults& faults) {
    for (const bool unnamed : {true, false}) {
        std::string tempPath;
        FileDescriptor fd(unnamed ? createUnnamedFile(dirFd, folder)
                                  : createTempFile(dirFd, folder, name, tempPath));
        if (!fd.valid()) {
            if (unnamed) continue;
            return {{FileStatus::OpenFailed, std::nullopt}, true};
        }
        FileIdentity identity;
        const bool written = writeTempFile(fd.get(), bytes, modified, mode, identity, faults);
        // A file that cannot be given a name is written again as a named one.
        if (written && unnamed && !linkUnnamedFile(fd.get(), dirFd, folder, name, tempPath))
            continue;
        // The bytes are on disk already: the rename comes first, so that the
        // temporary name lives no longer than it must.
        const std::string target = folder + name;
        const bool renamed =
            written && ::renameat(dirFd, tempPath.c_str(), dirFd, target.c_str()) == 0;
        if (renamed) tempPath.clear();
        const bool closed = fd.close() && !faults.fails(FileStep::CloseFile);
        if (!renamed) {
            if (!tempPath.empty()) ::unlinkat(dirFd, tempPath.c_str(), 0);
            return {{FileStatus::WriteFailed, std::nullopt}};
        }
        // Once renamed, the name holds the new file whatever the close says.
        return {{closed ? FileStatus::Ok : FileStatus::WriteFailed, identity}};
    }
    return {{FileStatus::WriteFailed, std::nullopt}};
}

}  // namespace

namespace primitives {

Replaced replaceFile(const Text& path, std::string_view bytes, FileAccess access,
                     FileFaults& faults) {
    const Replaced refused{{FileStatus::OpenFailed, std::nullopt}};
    std::string target = osPath(path);
    if (!resolveLinks(target)) return refused;
    auto [folder, name] = splitPath(target);
    if (name.empty()) return refused;

    // A rename would also replace a file we may not write; refuse that as
    // opening it for writing would.
    mode_t mode = 0600;
    struct stat old;
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return refused;
        if (access == FileAccess::KeepMode) mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return refused;
    }

    Replaced placed = placeNewFile(AT_FDCWD, withSlash(folder), name, bytes, nullptr, mode, faults);
    if (placed.result.status == FileStatus::Ok &&
        (!syncFolder(folder) || faults.fails(FileStep::FlushFolder)))
        placed.result.status = FileStatus::WriteFailed;
    return placed;
}

}  // namespace primitives

namespace {

// Why the file a status describes cannot be read, if it is not a regular
// file of a size we read.
FileFailure readKindFailure(const struct stat& info) {
    if (FileFailure failure = kindFailure(info.st_mode); failure != FileFailure::None)
        return failure;
    return info.st_size > MaxReadSize ? FileFailure::TooLarge : FileFailure::None;
}

ReadResult readFailed(FileStatus status, FileFailure failure) {
    ReadResult result;
    result.status = status;
    result.failure = failure;
    return result;
}

// Reads a regular file whole; `info` describes the file that was read.
// A device or a FIFO is not even opened: opening one may wait or act.
ReadResult readFile(const std::string& path, struct stat& info, FileFaults& faults) {
    if (::stat(path.c_str(), &info) != 0) {
        if (isMissing(errno)) return readFailed(FileStatus::Missing, FileFailure::None);
        return readFailed(FileStatus::OpenFailed, failureOf(errno));
    }
    if (FileFailure failure = readKindFailure(info); failure != FileFailure::None)
        return readFailed(FileStatus::OpenFailed, failure);
    // O_NONBLOCK so that a FIFO put in the file's place since does not
    // wait for a writer.
    FileDescriptor fd(openFile(path, O_RDONLY | O_NONBLOCK));
    if (!fd.valid()) {
        if (isMissing(errno)) return readFailed(FileStatus::Missing, FileFailure::None);
        return readFailed(FileStatus::OpenFailed, failureOf(errno));
    }
    if (::fstat(fd.get(), &info) != 0)
        return readFailed(FileStatus::OpenFailed, FileFailure::Other);
    if (FileFailure failure = readKindFailure(info); failure != FileFailure::None)
        return readFailed(FileStatus::OpenFailed, failure);
    if (faults.fails(FileStep::Read))
        return readFailed(FileStatus::OpenFailed, FileFailure::IoError);
    ReadResult result;
    try {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[65536];
        for (;;) {
            ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                return readFailed(FileStatus::OpenFailed, failureOf(errno));
            }
            if (got == 0) break;
            // The file may grow while it is read.
            if (bytes.size() + static_cast<std::size_t>(got) >
                static_cast<std::size_t>(MaxReadSize))
                return readFailed(FileStatus::OpenFailed, FileFailure::TooLarge);
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        result.bytes = std::move(bytes);
    } catch (const std::bad_alloc&) {
        return readFailed(FileStatus::OpenFailed, FileFailure::OutOfMemory);
    } catch (const std::exception&) {
        return readFailed(FileStatus::OpenFailed, FileFailure::Other);
    }
    result.identity = identityOf(info);
    return result;
}

}  // namespace

namespace primitives {

WriteResult appendInPlace(const Text& path, std::string_view lineEnd, std::string_view bytes,
                          FileAccess access, FileFaults& faults) {
    const WriteResult refused{FileStatus::OpenFailed, std::nullopt};
    FileDescriptor fd(openFile(osPath(path), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK, 0600));
    if (!fd.valid()) return refused;
    struct stat info;
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return refused;
    // Closed to others before the new bytes go in.
    if (access == FileAccess::OwnerOnly && (info.st_mode & 077) != 0 &&
        ::fchmod(fd.get(), info.st_mode & 0700) != 0)
        return refused;
    if (!faults.fails(FileStep::Write) && writeAll(fd.get(), lineEnd) &&
        writeAll(fd.get(), bytes) && syncFile(fd.get())) {
        WriteResult result;
        if (::fstat(fd.get(), &info) == 0) result.written = identityOf(info);
        return result;
    }
    // Leave no torn line behind.
    if (::ftruncate(fd.get(), info.st_size) == 0) syncFile(fd.get());
    return {FileStatus::WriteFailed, std::nullopt};
}

ReadResult readFile(const Text& path, FileFaults& faults) {
    struct stat info;
    return tornelle::readFile(osPath(path), info, faults);
}

NewFile createNewFile(const Text& path, std::string_view bytes, FileFaults& faults) {
    const std::string name = osPath(path);
    FileDescriptor fd(openFile(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
    if (!fd.valid()) return errno == EEXIST ? NewFile::Taken : NewFile::Failed;
    bool ok = !faults.fails(FileStep::Write) && writeAll(fd.get(), bytes) && syncFile(fd.get());
    ok = fd.close() && !faults.fails(FileStep::CloseFile) && ok;
    if (!ok) {
        ::unlink(name.c_str());
        return NewFile::Failed;
    }
    syncFolder(splitPath(name).first);
    return NewFile::Created;
}

}  // namespace primitives

FileIdentity fileIdentity(const Text& path, FileStatus& status) {
    struct stat info;
    if (::stat(osPath(path).c_str(), &info) != 0) {
        status = isMissing(errno) ? FileStatus::Missing : FileStatus::OpenFailed;
        return {};
    }
    status = S_ISREG(info.st_mode) ? FileStatus::Ok : FileStatus::WrongKind;
    return identityOf(info);
}

WriteResult copyFileWithTime(const Text& from, const Text& to, FileFaults& faults) {
    struct stat info;
    ReadResult source = readFile(osPath(from), info, faults);
    if (source.status != FileStatus::Ok) return {source.status, std::nullopt};

    auto [folder, name] = splitPath(osPath(to));
    if (name.empty()) return {FileStatus::OpenFailed, std::nullopt};
    FileDescriptor dir(openFile(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (!dir.valid()) {
        if (errno == ELOOP || errno == ENOTDIR) {
            struct stat folderInfo;
            if (::lstat(folder.c_str(), &folderInfo) == 0)
                return {FileStatus::WrongKind, std::nullopt};
        }
        return {isMissing(errno) ? FileStatus::Missing : FileStatus::OpenFailed, std::nullopt};
    }
    struct stat existing;
    if (::fstatat(dir.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(existing.st_mode)) return {FileStatus::WrongKind, std::nullopt};
    } else if (errno != ENOENT) {
        return {FileStatus::OpenFailed, std::nullopt};
    }

    // The rename replaces the name itself, never what a link there names.
    WriteResult placed =
        placeNewFile(dir.get(), std::string(), name, source.bytes, &info.st_mtim, 0600, faults)
            .result;
    if (placed.status == FileStatus::Ok &&
        (!(syncFile(dir.get()) || errno == EINVAL) || faults.fails(FileStep::FlushFolder)))
        placed.status = FileStatus::WriteFailed;
    return primitives::withDigest(placed, {source.bytes});
}

std::optional<std::int64_t> modificationTime(const Text& path) {
    struct stat info;
    if (::stat(osPath(path).c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

bool deleteFile(const Text& path) {
    return ::unlink(osPath(path).c_str()) == 0;
}

FileStatus makeFolder(const Text& path) {
    std::string folder = osPath(path);
    if (::mkdir(folder.c_str(), 0700) == 0) return FileStatus::Ok;
    int error = errno;
    if (error == EEXIST) {
        // A link is not taken for the folder, even when it names one.
        struct stat info;
        if (::lstat(folder.c_str(), &info) != 0) return FileStatus::OpenFailed;
        return S_ISDIR(info.st_mode) ? FileStatus::Ok : FileStatus::WrongKind;
    }
    return isMissing(error) ? FileStatus::Missing : FileStatus::OpenFailed;
}

FileStatus folderStatus(const Text& path) {
    std::string folder = osPath(path);
    FolderHandle dir(::opendir(folder.c_str()));
    return dir.get() ? FileStatus::Ok : folderFailure(folder, errno);
}

bool folderWritable(const Text& path) {
    return ::access(osPath(path).c_str(), W_OK | X_OK) == 0;
}

std::vector<Text> listFiles(const Text& folder, FileStatus* status) {
    FileStatus ignored = FileStatus::Ok;
    FileStatus& outcome = status ? *status : ignored;
    std::vector<Text> names;
    std::string path = osPath(folder);
    FolderHandle dir(::opendir(path.c_str()));
    if (!dir.get()) {
        outcome = folderFailure(path, errno);
        return names;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0) {
                outcome = FileStatus::OpenFailed;
                return {};
            }
            break;
        }
        Text name = fromPathBytes(entry->d_name);
        if (!isListedName(name)) continue;
        // Follows symbolic links: a link to a file lists as a file.
        struct stat info;
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode))
            names.push_back(std::move(name));
    }
    sortFileNames(names);
    outcome = FileStatus::Ok;
    return names;
}

int removeTempFiles(const Text& folder, ReplacedName replaced) {
    std::string path = osPath(folder);
    // Without the final slash, so that O_NOFOLLOW sees a link.
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    int fd = openFile(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) return 0;
    FolderHandle dir(::fdopendir(fd));
    if (!dir.get()) {
        ::close(fd);
        return 0;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir.get())) {
        struct stat info;
        if (isTempFileName(fromPathBytes(entry->d_name), replaced) &&
            ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid())
            leftovers.emplace_back(entry->d_name);
    }
    int removed = 0;
    for (const std::string& name : leftovers) {
        if (::unlinkat(fd, name.c_str(), 0) == 0) ++removed;
    }
    return removed;
}

}  // namespace tornelle
