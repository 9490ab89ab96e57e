#include "core/instance_lock.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>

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
