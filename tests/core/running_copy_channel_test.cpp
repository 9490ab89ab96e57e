#include "core/running_copy_channel.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>

#include "served_listener.h"
#include "support/temp_dir.h"

namespace tornelle::test {
namespace {

// What a peer that speaks to the listener directly saw: whether the
// listener ended the connection, and what it sent before.
struct PeerView {
    bool ended = false;
    std::string received;
};

#ifdef _WIN32
// Waits up to three seconds for an overlapped operation; false when it
// failed or did not end (then it is cancelled).
bool finished(HANDLE pipe, OVERLAPPED& operation, BOOL started, DWORD& moved) {
    if (!started && ::GetLastError() != ERROR_IO_PENDING) return false;
    if (::WaitForSingleObject(operation.hEvent, 3000) != WAIT_OBJECT_0) {
        ::CancelIoEx(pipe, &operation);
        (void)::GetOverlappedResult(pipe, &operation, &moved, TRUE);
        return false;
    }
    return ::GetOverlappedResult(pipe, &operation, &moved, FALSE);
}

// A pipe client that sends `bytes` (stopping where the listener cuts it
// off) and reads until the listener ends the connection.
PeerView talkDirectly(const std::string& name, const std::string& bytes) {
    PeerView view;
    HANDLE pipe = INVALID_HANDLE_VALUE;
    for (int i = 0; i < 100 && pipe == INVALID_HANDLE_VALUE; ++i) {
        pipe = ::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OVERLAPPED, nullptr);
        if (pipe == INVALID_HANDLE_VALUE) ::Sleep(20);
    }
    if (pipe == INVALID_HANDLE_VALUE) return view;
    HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    OVERLAPPED operation{};
    operation.hEvent = event;
    for (std::size_t at = 0; at < bytes.size();) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(4096, bytes.size() - at));
        if (!finished(pipe, operation,
                      ::WriteFile(pipe, bytes.data() + at, chunk, nullptr, &operation), written))
            break;
        at += written;
    }
    for (;;) {
        char buffer[256];
        DWORD n = 0;
        const BOOL started = ::ReadFile(pipe, buffer, sizeof buffer, nullptr, &operation);
        if (!finished(pipe, operation, started, n) || n == 0) {
            const DWORD error = ::GetLastError();
            view.ended = error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED ||
                         error == ERROR_NO_DATA;
            break;
        }
        view.received.append(buffer, n);
    }
    ::CloseHandle(event);
    ::CloseHandle(pipe);
    return view;
}
#else
PeerView talkDirectly(const std::string& path, const std::string& bytes) {
    PeerView view;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bool connected = false;
    for (int i = 0; i < 100 && !connected; ++i) {
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (!connected) ::usleep(20000);
    }
    if (!connected) {
        ::close(fd);
        return view;
    }
    timeval patience{3, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t sent = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) break;
        at += static_cast<std::size_t>(sent);
    }
    for (;;) {
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            view.ended = n == 0 || errno == ECONNRESET;
            break;
        }
        view.received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return view;
}
#endif

TEST(RunningCopyChannel, OneNamePerFolderWhateverThePath) {
    TempDir folder, other;
    const std::optional<std::string> name = runningCopyChannelName(folder.appDir());
    ASSERT_TRUE(name);
#ifdef _WIN32
    // Windows' names ignore letter case and take either separator.
    Text spelled = folder.appDir();
    for (char16_t& unit : spelled) {
        if (unit == u'/') unit = u'\\';
        if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
#else
    std::filesystem::create_symlink(folder.path(), other.file("link"));
    const Text spelled = other.appDir() + u"link/";
#endif
    EXPECT_EQ(runningCopyChannelName(spelled), name);
    EXPECT_NE(runningCopyChannelName(other.appDir()), name);
    EXPECT_FALSE(runningCopyChannelName(folder.appDir() + u"missing/"));
}

TEST(RunningCopyChannel, TheSameUserIsAnsweredAndTheWindowShown) {
    ServedListener served;
    ASSERT_TRUE(served.listener->listening());
    EXPECT_TRUE(served.whileServing([&] { return askRunningCopyToFront(served.name); }));
    EXPECT_EQ(served.shown, 1);
}

TEST(RunningCopyChannel, AnythingButTheRequestIsCutOffAndTheChannelStays) {
    ServedListener served;
    ASSERT_TRUE(served.listener->listening());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a line too long", std::string(ChannelLineLimit, 'x') + "\n"},
        {"an endless line", std::string(std::size_t(4) << 20, 'x')},
        {"the request with more on its line", "front and more\n"},
        {"another line", "back\n"},
        {"a request without its line's end", "front"},
        {"silence", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PeerView view =
            served.whileServing([&] { return talkDirectly(served.address(), c.bytes); });
        EXPECT_TRUE(view.ended);
        EXPECT_EQ(view.received, "");
    }
    EXPECT_EQ(served.shown, 0);
    EXPECT_TRUE(served.whileServing([&] { return askRunningCopyToFront(served.name); }));
    EXPECT_EQ(served.shown, 1);
}

TEST(RunningCopyChannel, NoOneListeningIsNoAnswer) {
    ServedListener served(false);
    EXPECT_FALSE(askRunningCopyToFront(served.name));
}

}  // namespace
}  // namespace tornelle::test
