// The running copy's channel where Windows' named pipes differ: an instance
// another process made first.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "core/running_copy_channel.h"
#include "served_listener.h"

namespace tornelle::test {
namespace {

// Another instance of the pipe, made before the listener, is not joined:
// the listener listens once it is gone.
TEST(RunningCopyChannel, AnInstanceMadeBeforeIsNotJoined) {
    ServedListener served(false);
    HANDLE squatter = ::CreateNamedPipeA(served.name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                         PIPE_UNLIMITED_INSTANCES, 64, 64, 0, nullptr);
    ASSERT_NE(squatter, INVALID_HANDLE_VALUE);
    served.listener = std::make_unique<RunningCopyListener>(served.name);
    EXPECT_FALSE(served.listener->listening());
    ::CloseHandle(squatter);
    for (int i = 0; i < 300 && !served.listener->listening(); ++i) {
        served.serveOnce();
        ::Sleep(10);
    }
    EXPECT_TRUE(served.listener->listening());
    EXPECT_TRUE(served.whileServing([&] { return askRunningCopyToFront(served.name); }));
}

}  // namespace
}  // namespace tornelle::test
