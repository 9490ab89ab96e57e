// Parts of a test that must not touch the test process itself (a kill, a
// file-size limit, another user's rights) run in a forked child. The
// child's GoogleTest checks print as usual; its exit code says whether any
// of them failed, and the parent checks that.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace tornelle::test {

// The child exits with this when it cannot set up what the test needs.
inline constexpr int ChildCannotSetUp = 77;

// Starts `body` in a child that dies with the test process; returns its pid.
inline pid_t startChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    return pid;
}

// The child's wait status, or -1 when waiting failed.
inline int waitChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

// Runs `body` in a child to its end; fails the test when a check in it
// failed or it died, and skips it when the child could not set up.
inline void runInChild(const std::function<void()>& body) {
    const int status = waitChild(startChild(body));
    ASSERT_TRUE(WIFEXITED(status)) << "the child died, status " << status;
    if (WEXITSTATUS(status) == ChildCannotSetUp) GTEST_SKIP() << "the child could not set up";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check in the child failed (see above)";
}

// An unprivileged user for whom file modes bind.
inline constexpr uid_t NobodyId = 65534;

// Makes a folder tree ready for dropToUnprivilegedUser: as root, hands it
// to that user; otherwise the tree is ours already.
inline void handOver(const std::filesystem::path& root) {
    if (::geteuid() != 0) return;
    EXPECT_EQ(::chown(root.c_str(), NobodyId, NobodyId), 0) << root;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        EXPECT_EQ(::lchown(entry.path().c_str(), NobodyId, NobodyId), 0) << entry.path();
}

// In a child: as root, where file modes do not bind, becomes the user the
// tree was handed to; exits with ChildCannotSetUp when that is refused or
// the tree lies where that user cannot reach it.
inline void dropToUnprivilegedUser(const std::filesystem::path& tree) {
    if (::geteuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0 ||
        ::access(tree.c_str(), R_OK | W_OK | X_OK) != 0)
        ::_exit(ChildCannotSetUp);
}

#if defined(__has_feature)
#define TORNELLE_HAS_FEATURE(x) __has_feature(x)
#else
#define TORNELLE_HAS_FEATURE(x) 0
#endif

// The address space the process holds now, in bytes.
inline std::size_t addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// In a child: lets it take at most `budget` bytes more address space.
inline void limitMemory(std::size_t budget) {
#if defined(__SANITIZE_ADDRESS__) || TORNELLE_HAS_FEATURE(address_sanitizer)
    // The sanitizer's shadow memory cannot live under an address limit.
    (void)budget;
    ::_exit(ChildCannotSetUp);
#else
    const rlim_t limit = addressSpaceInUse() + budget;
    const rlimit bound{limit, limit};
    if (::setrlimit(RLIMIT_AS, &bound) != 0) ::_exit(ChildCannotSetUp);
#endif
}

}  // namespace tornelle::test
