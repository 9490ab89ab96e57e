// A library preloaded into the program (LD_PRELOAD) that fails one file
// call, as a full disk or a failing one would: the k-th call, counted from
// when it is armed, on a file or folder under one folder. Read from the
// environment at load:
//
//   TORNELLE_FAULT_DIR    the folder, an absolute path ending in '/'
//   TORNELLE_FAULT_AT     k (1 = the first call); 0 only counts
//   TORNELLE_FAULT_ERRNO  the error the call fails with (a number: EIO is 5,
//                         ENOSPC 28)
//   TORNELLE_FAULT_LOG    a file that receives, when the program ends,
//                         "calls <n>" and, once one failed, "failed <call>
//                         <path>"
//   TORNELLE_FAULT_NO_TMPFILE  when set, opening an unnamed file (O_TMPFILE)
//                         under the folder fails as FAT's and exFAT's does
//   TORNELLE_FAULT_READS_OF  a file: every read of it fails with the error,
//                         armed or not (a disk that fails there)
//   TORNELLE_FAULT_KILL_IN  a folder: the first fsync of a file in it (its
//                         bytes written, not yet named) kills the program
//                         (SIGKILL), armed or not
//
// SIGUSR1 arms the count, SIGUSR2 stops it. The calls: open, openat, read,
// write, fsync, fdatasync, ftruncate, fchmod, futimens and close on what was
// opened under the folder, and rename, renameat, linkat, unlink and unlinkat
// of names under it. A failed close still closes, as Linux's does.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>

namespace {

constexpr int MaxTracked = 65536;

struct Faults {
    std::string folder;
    long at = 0;
    int error = EIO;
    std::string log;
    bool noTmpfile = false;
    std::string killIn;
    std::string readsOf;
    std::atomic<bool> armed{false};
    std::atomic<long> calls{0};
    std::mutex lock;
    bool tracked[MaxTracked] = {};
    std::string paths[MaxTracked];
    std::string failed;
};

Faults* faults = nullptr;

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool under(const char* path) {
    return faults && path && !faults->folder.empty() &&
           (std::string(path) + "/").rfind(faults->folder, 0) == 0;
}

bool trackedFd(int fd) {
    return faults && fd >= 0 && fd < MaxTracked && faults->tracked[fd];
}

// Whether this call is the one that fails; counts it when armed.
bool failsNow(const char* call, const std::string& path) {
    if (!faults || !faults->armed) return false;
    const long n = ++faults->calls;
    if (faults->at == 0 || n != faults->at) return false;
    std::lock_guard<std::mutex> hold(faults->lock);
    faults->failed = std::string(call) + " " + path;
    return true;
}

bool failsNow(const char* call, int fd) {
    return trackedFd(fd) && failsNow(call, faults->paths[fd]);
}

void track(int fd, const char* path) {
    if (fd < 0 || fd >= MaxTracked || !faults) return;
    faults->tracked[fd] = under(path);
    if (faults->tracked[fd]) faults->paths[fd] = path;
}

void writeLog() {
    if (!faults || faults->log.empty()) return;
    FILE* out = ::fopen(faults->log.c_str(), "w");
    if (!out) return;
    ::fprintf(out, "calls %ld\n", faults->calls.load());
    if (!faults->failed.empty()) ::fprintf(out, "failed %s\n", faults->failed.c_str());
    ::fclose(out);
}

__attribute__((constructor)) void load() {
    const char* folder = ::getenv("TORNELLE_FAULT_DIR");
    if (!folder) return;
    faults = new Faults;
    faults->folder = folder;
    if (const char* at = ::getenv("TORNELLE_FAULT_AT")) faults->at = ::atol(at);
    if (const char* error = ::getenv("TORNELLE_FAULT_ERRNO")) faults->error = ::atoi(error);
    if (const char* log = ::getenv("TORNELLE_FAULT_LOG")) faults->log = log;
    faults->noTmpfile = ::getenv("TORNELLE_FAULT_NO_TMPFILE") != nullptr;
    if (const char* killIn = ::getenv("TORNELLE_FAULT_KILL_IN")) faults->killIn = killIn;
    if (const char* readsOf = ::getenv("TORNELLE_FAULT_READS_OF")) faults->readsOf = readsOf;
    ::signal(SIGUSR1, [](int) { faults->armed = true; });
    ::signal(SIGUSR2, [](int) { faults->armed = false; });
    ::atexit(writeLog);
}

int fail() {
    errno = faults->error;
    return -1;
}

// The path an *at call names, for the check: relative names under a
// descriptor opened under the folder count as under it.
std::string atPath(int dirfd, const char* path) {
    if (!path) return {};
    if (path[0] == '/' || dirfd == AT_FDCWD) return path;
    if (trackedFd(dirfd)) return faults->paths[dirfd] + "/" + path;
    return path;
}

// The mode an open call was given: its third argument, there only when
// the call creates a file.
mode_t creationMode(int flags, va_list args) {
    return flags & (O_CREAT | __O_TMPFILE) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// Whether an open of this path is refused now, errno set: O_TMPFILE where
// the sweep takes it away, or the call's turn to fail.
bool refusesOpen(const char* call, const char* path, int flags) {
    if (!under(path)) return false;
    if (faults->noTmpfile && (flags & __O_TMPFILE) == __O_TMPFILE) {
        errno = EOPNOTSUPP;
        return true;
    }
    if (!failsNow(call, path)) return false;
    fail();
    return true;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = creationMode(flags, args);
    va_end(args);
    if (refusesOpen("open", path, flags)) return -1;
    const int fd = real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
    track(fd, path);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = creationMode(flags, args);
    va_end(args);
    return open(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = creationMode(flags, args);
    va_end(args);
    const std::string full = atPath(dirfd, path);
    if (refusesOpen("openat", full.c_str(), flags)) return -1;
    const int fd = real<int (*)(int, const char*, int, ...)>("openat")(dirfd, path, flags, mode);
    track(fd, full.c_str());
    return fd;
}

int openat64(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = creationMode(flags, args);
    va_end(args);
    return openat(dirfd, path, flags, mode);
}

ssize_t read(int fd, void* buffer, size_t size) {
    if (trackedFd(fd) && !faults->readsOf.empty() && faults->paths[fd] == faults->readsOf)
        return fail();
    if (failsNow("read", fd)) return fail();
    return real<ssize_t (*)(int, void*, size_t)>("read")(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
    if (failsNow("write", fd)) return fail();
    return real<ssize_t (*)(int, const void*, size_t)>("write")(fd, buffer, size);
}

int fsync(int fd) {
    if (trackedFd(fd) && !faults->killIn.empty() && faults->paths[fd].rfind(faults->killIn, 0) == 0)
        ::raise(SIGKILL);
    if (failsNow("fsync", fd)) return fail();
    return real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    if (failsNow("fdatasync", fd)) return fail();
    return real<int (*)(int)>("fdatasync")(fd);
}

int ftruncate(int fd, off_t length) {
    if (failsNow("ftruncate", fd)) return fail();
    return real<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int fchmod(int fd, mode_t mode) {
    if (failsNow("fchmod", fd)) return fail();
    return real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int futimens(int fd, const struct timespec times[2]) {
    if (failsNow("futimens", fd)) return fail();
    return real<int (*)(int, const struct timespec*)>("futimens")(fd, times);
}

int close(int fd) {
    const bool failing = failsNow("close", fd);
    if (fd >= 0 && fd < MaxTracked && faults) faults->tracked[fd] = false;
    const int result = real<int (*)(int)>("close")(fd);
    return failing ? fail() : result;
}

int rename(const char* from, const char* to) {
    if ((under(from) || under(to)) && failsNow("rename", to)) return fail();
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    const std::string target = atPath(toDir, to);
    if ((under(atPath(fromDir, from).c_str()) || under(target.c_str())) &&
        failsNow("renameat", target))
        return fail();
    return real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    const std::string target = atPath(toDir, to);
    if (under(target.c_str()) && failsNow("linkat", target)) return fail();
    return real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir,
                                                                            to, flags);
}

int unlink(const char* path) {
    if (under(path) && failsNow("unlink", path)) return fail();
    return real<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    const std::string full = atPath(dirfd, path);
    if (under(full.c_str()) && failsNow("unlinkat", full)) return fail();
    return real<int (*)(int, const char*, int)>("unlinkat")(dirfd, path, flags);
}

}  // extern "C"
