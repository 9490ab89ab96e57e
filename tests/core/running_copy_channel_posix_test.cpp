// The running copy's channel where its POSIX socket differs: one left
// behind by a crash.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "core/running_copy_channel.h"
#include "served_listener.h"

namespace tornelle::test {
namespace {

// A socket left behind by a crash is replaced.
TEST(RunningCopyChannel, AStaleSocketIsReplaced) {
    ServedListener served(false);
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, served.address().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    served.listener = std::make_unique<RunningCopyListener>(served.name);
    EXPECT_TRUE(served.listener->listening());
    EXPECT_TRUE(served.whileServing([&] { return askRunningCopyToFront(served.name); }));
}

}  // namespace
}  // namespace tornelle::test
