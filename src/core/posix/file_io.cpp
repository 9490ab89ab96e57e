// The file module on POSIX. Every descriptor is closed before a call
// returns, on every way out.
#include "core/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <utility>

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
    return toUtf8(path);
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

std::string randomSuffix() {
    unsigned char random[8] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // O_EXCL still guards against a clash; this only makes one unlikely.
        static unsigned counter = 0;
        unsigned value = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(value);
            value = value * 1103515245u + 12345u;
        }
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string suffix;
    for (unsigned char byte : random) {
        suffix += digits[byte >> 4];
        suffix += digits[byte & 15];
    }
    return suffix;
}

// Creates a fresh temporary file beside the target; `tempPath` receives
// its name.
int createTempFile(const std::string& folder, const std::string& name, std::string& tempPath) {
    std::string stem = (folder.back() == '/' ? folder : folder + '/') +
                       toUtf8(TextView(TempFilePrefix)) + name + '-';
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        tempPath = stem + randomSuffix();
        int fd = openFile(tempPath, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Replaces the file through a temporary file; `modified`, when given,
// becomes the new file's modification time before it is flushed.
FileStatus replaceFile(const Text& path, std::string_view bytes, const struct timespec* modified) {
    std::string target = osPath(path);
    if (!resolveLinks(target)) return FileStatus::OpenFailed;
    auto [folder, name] = splitPath(target);
    if (name.empty()) return FileStatus::OpenFailed;

    // A rename would also replace a file we may not write; refuse that as
    // opening it for writing would.
    mode_t mode = 0600;
    struct stat old;
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return FileStatus::OpenFailed;
        mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return FileStatus::OpenFailed;
    }

    std::string tempPath;
    FileDescriptor fd(createTempFile(folder, name, tempPath));
    if (!fd.valid()) return FileStatus::OpenFailed;

    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      modified ? *modified : timespec{0, UTIME_OMIT}};
    bool ok = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), bytes) &&
              (!modified || ::futimens(fd.get(), times) == 0) && syncFile(fd.get());
    ok = fd.close() && ok;
    ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return FileStatus::WriteFailed;
    }
    return syncFolder(folder) ? FileStatus::Ok : FileStatus::WriteFailed;
}

// Reads a regular file whole; `info` describes the file that was read.
ReadResult readFile(const std::string& path, struct stat& info) {
    ReadResult result;
    // O_NONBLOCK so that opening a FIFO does not wait for a writer.
    FileDescriptor fd(openFile(path, O_RDONLY | O_NONBLOCK));
    if (!fd.valid()) {
        result.status = isMissing(errno) ? FileStatus::Missing : FileStatus::OpenFailed;
        return result;
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = FileStatus::OpenFailed;
        return result;
    }
    try {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[65536];
        for (;;) {
            ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                result.status = FileStatus::OpenFailed;
                return result;
            }
            if (got == 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        result.bytes = std::move(bytes);
    } catch (const std::exception&) {
        // Too large to hold in memory.
        result.status = FileStatus::OpenFailed;
    }
    return result;
}

bool nameOrder(const Text& a, const Text& b) {
    Text lowerA = asciiLower(a);
    Text lowerB = asciiLower(b);
    if (lowerA != lowerB) return lowerA < lowerB;
    return a < b;
}

}  // namespace

ReadResult readWholeFile(const Text& path) {
    struct stat info;
    return readFile(osPath(path), info);
}

FileStatus replaceWholeFile(const Text& path, std::string_view bytes) {
    return replaceFile(path, bytes, nullptr);
}

FileStatus appendToFile(const Text& path, std::string_view bytes) {
    FileDescriptor fd(openFile(osPath(path), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK, 0600));
    if (!fd.valid()) return FileStatus::OpenFailed;
    struct stat info;
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileStatus::OpenFailed;
    if (writeAll(fd.get(), bytes) && syncFile(fd.get())) return FileStatus::Ok;
    // Leave no torn line behind.
    if (::ftruncate(fd.get(), info.st_size) == 0) syncFile(fd.get());
    return FileStatus::WriteFailed;
}

FileStatus copyFileWithTime(const Text& from, const Text& to) {
    struct stat info;
    ReadResult source = readFile(osPath(from), info);
    if (source.status != FileStatus::Ok) return source.status;
    return replaceFile(to, source.bytes, &info.st_mtim);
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
        struct stat info;
        bool isFolder = ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        return isFolder ? FileStatus::Ok : FileStatus::OpenFailed;
    }
    return isMissing(error) ? FileStatus::Missing : FileStatus::OpenFailed;
}

FileStatus folderStatus(const Text& path) {
    std::string folder = osPath(path);
    FolderHandle dir(::opendir(folder.c_str()));
    return dir.get() ? FileStatus::Ok : folderFailure(folder, errno);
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
        if (entry->d_name[0] == '.') continue;
        // Follows symbolic links: a link to a file lists as a file.
        struct stat info;
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode))
            names.push_back(fromUtf8(entry->d_name));
    }
    std::sort(names.begin(), names.end(), nameOrder);
    outcome = FileStatus::Ok;
    return names;
}

}  // namespace tornelle
