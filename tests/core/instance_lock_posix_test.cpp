// The folder lock where POSIX sets the folder up: its modes, as another
// user in a forked child (root writes in any folder).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/instance_lock.h"
#include "robustness/child_process.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

// A folder we may only read, as one copied from a read-only medium: a lock
// file already there, read-only too, still excludes a second copy. Where
// there is none, no copy can make one, so none can be kept out: the program
// runs there as it always did.
TEST(InstanceLock, InAReadOnlyFolder) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        bool lockFile;
        LockStatus first, second;
    } cases[] = {
        {"with a lock file", true, LockStatus::Held, LockStatus::Busy},
        {"without one", false, LockStatus::Unavailable, LockStatus::Unavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.lockFile) dir.write(".tornelle.lock", "");
        handOver(dir.path());
        runInChild([&] {
            dropToUnprivilegedUser(dir.path());
            if (c.lockFile) fs::permissions(dir.file(".tornelle.lock"), fs::perms::owner_read);
            fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
            const Text path = dir.appDir() + Text(LockFileName);
            InstanceLock first, second;
            EXPECT_EQ(first.acquire(path), c.first);
            EXPECT_EQ(first.failure(), FileFailure::None);
            EXPECT_EQ(second.acquire(path), c.second);
            fs::permissions(dir.path(), fs::perms::owner_all);
        });
    }
}

}  // namespace
}  // namespace tornelle::test
