#include "core/instance_lock.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>

#ifndef _WIN32
#include "robustness/child_process.h"
#endif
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
    {
        InstanceLock ended;
        EXPECT_EQ(ended.acquire(path), LockStatus::Busy);
    }
    first.release();
    EXPECT_EQ(second.acquire(path), LockStatus::Held);

    expectOwnerOnly(dir.file(".tornelle.lock"));
}

#ifndef _WIN32  // symbolic links
TEST(InstanceLock, ALinkInItsPlaceIsNotFollowed) {
    TempDir dir;
    std::filesystem::create_symlink(dir.file("elsewhere"), dir.file(".tornelle.lock"));
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(dir.appDir() + Text(LockFileName)), LockStatus::Failed);
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
}
#endif

#ifndef _WIN32  // modes, as another user in a forked child
// A folder we may only read, as one copied from a read-only medium: the
// lock file already there, read-only too, still excludes a second copy.
TEST(InstanceLock, AnExistingLockFileInAReadOnlyFolderStillExcludes) {
    TempDir dir;
    dir.write(".tornelle.lock", "");
    handOver(dir.path());
    runInChild([&] {
        dropToUnprivilegedUser(dir.path());
        std::filesystem::permissions(dir.file(".tornelle.lock"),
                                     static_cast<std::filesystem::perms>(0400));
        std::filesystem::permissions(dir.path(), static_cast<std::filesystem::perms>(0500));
        const Text path = dir.appDir() + Text(LockFileName);
        InstanceLock first, second;
        EXPECT_EQ(first.acquire(path), LockStatus::Held);
        EXPECT_EQ(second.acquire(path), LockStatus::Busy);
        std::filesystem::permissions(dir.path(), static_cast<std::filesystem::perms>(0700));
    });
}
#endif

TEST(InstanceLock, OneChannelNamePerFolder) {
    const std::string name = instanceChannelName(u"/home/u/Tornelle/");
    EXPECT_EQ(name, instanceChannelName(u"/home/u/Tornelle/"));
    EXPECT_NE(name, instanceChannelName(u"/home/u/Tornelle2/"));
    EXPECT_EQ(name.rfind("tornelle-", 0), 0u);
#ifndef _WIN32  // one per user: Windows' name mixes the user's name in
    EXPECT_TRUE(name.ends_with("-" + std::to_string(::getuid()))) << name;
#endif
}

}  // namespace
}  // namespace tornelle::test
