#include "core/instance_lock.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>

#include "support/owner_only.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

TEST(InstanceLock, OneHolderAtATimeUntilReleased) {
    TempDir dir;
    const Text path = dir.appDir() + Text(LockFileName);
    InstanceLock first, second;
    ASSERT_EQ(first.acquire(path), LockStatus::Held);
    EXPECT_EQ(second.acquire(path), LockStatus::Busy);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.failure(), FileFailure::None);
    {
        InstanceLock ended;
        EXPECT_EQ(ended.acquire(path), LockStatus::Busy);
    }
    first.release();
    EXPECT_EQ(second.acquire(path), LockStatus::Held);

    expectOwnerOnly(dir.file(".tornelle.lock"));
}

// Whatever stands in the lock file's place, the lock is refused with the
// reason, and nothing is made where a link points.
TEST(InstanceLock, ABrokenLockFileIsRefusedWithItsReason) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<void(const TempDir&)> make;
        FileFailure failure;
    } cases[] = {
        {"a folder", [](const TempDir& d) { fs::create_directory(d.file(".tornelle.lock")); },
         FileFailure::Folder},
#ifndef _WIN32
        {"a dangling link",
         [](const TempDir& d) {
             fs::create_symlink(d.file("elsewhere"), d.file(".tornelle.lock"));
         },
         FileFailure::Link},
        {"a link to a file",
         [](const TempDir& d) {
             d.write("target", "");
             fs::create_symlink(d.file("target"), d.file(".tornelle.lock"));
         },
         FileFailure::Link},
        {"a FIFO",
         [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.file(".tornelle.lock").c_str(), 0600), 0); },
         FileFailure::NotAFile},
        {"mode 000",
         [](const TempDir& d) {
             d.write(".tornelle.lock", "");
             fs::permissions(d.file(".tornelle.lock"), fs::perms::none);
         },
         FileFailure::NoPermission},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
#ifndef _WIN32
        if (c.failure == FileFailure::NoPermission && ::geteuid() == 0) continue;  // root opens it
#endif
        TempDir dir;
        c.make(dir);
        InstanceLock lock;
        EXPECT_EQ(lock.acquire(dir.appDir() + Text(LockFileName)), LockStatus::Broken);
        EXPECT_EQ(lock.failure(), c.failure);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(dir.exists("elsewhere"));
    }
}

}  // namespace
}  // namespace tornelle::test
