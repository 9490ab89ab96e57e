// The running-copy channel on Linux: a Unix stream socket. The listener
// and its connections sit in one epoll set, so the window layer watches a
// single descriptor.
#include "core/running_copy_channel.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "core/posix/native_path.h"
#include "core/running_copy_line.h"

namespace tornelle {
namespace {

using Clock = std::chrono::steady_clock;

// Connections waiting for their line; more are closed at once, so a flood
// of them costs neither descriptors nor memory.
constexpr std::size_t MaxWaiting = 8;
// Connections taken in one call, so that a flood cannot hold the window.
constexpr int MaxAcceptsPerCall = 64;
constexpr std::chrono::milliseconds RetryPause{1000};
constexpr std::chrono::milliseconds TryFor{2000};
constexpr std::chrono::milliseconds TryPause{100};
constexpr std::chrono::milliseconds ReplyTime{3000};

struct Place {
    sockaddr_un address{};
    socklen_t length = 0;
    std::string path;  // empty for the abstract namespace
};

// A folder that only this user may enter: the user's own, closed to the
// group and to others. `followLinks` for a folder the session named.
bool privateFolder(const std::string& folder, bool followLinks) {
    struct stat info {};
    const int result = followLinks ? ::stat(folder.c_str(), &info) : ::lstat(folder.c_str(), &info);
    return result == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

void addPlace(std::vector<Place>& places, const std::string& name, bool abstract) {
    Place place;
    place.address.sun_family = AF_UNIX;
    const std::size_t start = abstract ? 1 : 0;  // a leading NUL names an abstract socket
    if (start + name.size() >= sizeof place.address.sun_path) return;
    std::memcpy(place.address.sun_path + start, name.data(), name.size());
    place.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + name.size() +
                                          (abstract ? 0 : 1));
    if (!abstract) place.path = name;
    places.push_back(place);
}

// Where the socket may be, in the order both ends try them: the session's
// runtime folder; a folder of our own under /tmp (made by the listener);
// the abstract namespace, which anyone may reach, so that the peer checks
// alone guard it there.
std::vector<Place> places(const std::string& name, bool makeFolder) {
    std::vector<Place> result;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && privateFolder(runtime, true))
        addPlace(result, std::string(runtime) + "/" + name, false);
    const std::string own = "/tmp/tornelle-" + std::to_string(::geteuid());
    if (makeFolder) (void)::mkdir(own.c_str(), 0700);
    if (privateFolder(own, false)) addPlace(result, own + "/" + name, false);
    addPlace(result, name + "-" + std::to_string(::geteuid()), true);
    return result;
}

// The other end runs as this user.
bool sameUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           length == sizeof peer && peer.uid == ::geteuid();
}

void closeIfOpen(int fd) {
    if (fd >= 0) ::close(fd);
}

int streamSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Waits for `fd` to be ready for `events` until `deadline`.
bool waitReady(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, events, 0};
        const int result = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (result > 0) return true;
        if (result < 0 && errno != EINTR) return false;
    }
}

enum class Exchange { NoAnswer, Shown };

Exchange exchange(const Place& place) {
    const int fd = streamSocket();
    if (fd < 0) return Exchange::NoAnswer;
    Exchange outcome = Exchange::NoAnswer;
    const auto deadline = Clock::now() + ReplyTime;
    // A Unix socket connects at once or not at all (EAGAIN: its queue is
    // full, tried again later). A listener of another user, one squatting
    // the abstract name, is told nothing.
    const int connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&place.address), place.length);
    if (connected == 0 && sameUser(fd) && sendAll(fd, ChannelRequest)) {
        std::string reply;
        while (reply.size() < ChannelReply.size() && waitReady(fd, POLLIN, deadline)) {
            char bytes[ChannelLineLimit];
            const ssize_t n = ::recv(fd, bytes, ChannelReply.size() - reply.size(), 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) break;
            reply.append(bytes, static_cast<std::size_t>(n));
        }
        if (reply == ChannelReply) outcome = Exchange::Shown;
    }
    closeIfOpen(fd);
    return outcome;
}

struct Connection {
    int fd;
    Clock::time_point deadline;
    std::string line;
};

}  // namespace

std::optional<std::string> runningCopyChannelName(const Text& appDir) {
    struct stat info {};
    if (::stat(nativePath(appDir).c_str(), &info) != 0) return std::nullopt;
    char name[64];
    std::snprintf(name, sizeof name, "tornelle-%llx-%llx",
                  static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return std::string(name);
}

bool askRunningCopyToFront(const std::string& name) {
    const auto until = Clock::now() + TryFor;
    do {
        const std::vector<Place> tried = places(name, false);
        if (std::any_of(tried.begin(), tried.end(),
                        [](const Place& place) { return exchange(place) == Exchange::Shown; }))
            return true;
        std::this_thread::sleep_for(TryPause);
    } while (Clock::now() < until);
    return false;
}

struct RunningCopyListener::State {
    std::string name;
    int poller = -1;
    int listener = -1;
    std::string socketPath;
    std::vector<Connection> waiting;
    // When to listen again (or take connections again) after an error.
    std::optional<Clock::time_point> retryAt;

    bool watch(int fd) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        return ::epoll_ctl(poller, EPOLL_CTL_ADD, fd, &event) == 0;
    }

    void closeListener() {
        closeIfOpen(listener);
        listener = -1;
        if (!socketPath.empty()) ::unlink(socketPath.c_str());
        socketPath.clear();
    }

    bool listen() {
        for (const Place& place : places(name, true)) {
            const int fd = streamSocket();
            if (fd < 0) break;
            // Only this user may write in the folder, and only the folder's
            // holder listens: a socket left there by a crash is stale.
            if (!place.path.empty()) ::unlink(place.path.c_str());
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&place.address), place.length) == 0 &&
                ::listen(fd, 16) == 0 && watch(fd)) {
                listener = fd;
                socketPath = place.path;
                return true;
            }
            ::close(fd);
        }
        return false;
    }

    // After an error the listener rests a while, then listens again.
    void rest(bool keepSocket) {
        if (keepSocket) {
            (void)::epoll_ctl(poller, EPOLL_CTL_DEL, listener, nullptr);
        } else {
            closeListener();
        }
        retryAt = Clock::now() + RetryPause;
    }

    void resume() {
        if (!retryAt || Clock::now() < *retryAt) return;
        retryAt.reset();
        const bool ready = listener >= 0 ? watch(listener) : listen();
        if (!ready) rest(false);
    }

    void acceptSome() {
        for (int i = 0; i < MaxAcceptsPerCall; ++i) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EAGAIN) return;
                // Out of descriptors or memory: the socket is sound and is
                // taken up again; anything else, it is made anew.
                const bool resource =
                    errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM;
                rest(resource);
                return;
            }
            if (waiting.size() >= MaxWaiting || !sameUser(fd) || !watch(fd)) {
                ::close(fd);
                continue;
            }
            waiting.push_back({fd, Clock::now() + ChannelLineTime, {}});
        }
    }

    // Reads what `connection` sent; true when it is done with.
    bool readFrom(Connection& connection, const std::function<void()>& bringToFront) {
        char bytes[ChannelLineLimit];
        const ssize_t n =
            ::recv(connection.fd, bytes, ChannelLineLimit - connection.line.size(), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
        if (n <= 0) return true;
        connection.line.append(bytes, static_cast<std::size_t>(n));
        switch (lineState(connection.line, ChannelLineLimit)) {
            case LineState::Partial:
                return false;
            case LineState::Request:
                bringToFront();
                (void)sendAll(connection.fd, ChannelReply);
                return true;
            case LineState::Refused:
                break;
        }
        return true;
    }

    void drop(std::size_t index) {
        ::close(waiting[index].fd);
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(index));
    }

    std::optional<std::chrono::milliseconds> nextCall() const {
        std::optional<Clock::time_point> next = retryAt;
        const auto soonest = std::min_element(
            waiting.begin(), waiting.end(),
            [](const Connection& a, const Connection& b) { return a.deadline < b.deadline; });
        if (soonest != waiting.end() && (!next || soonest->deadline < *next))
            next = soonest->deadline;
        if (!next) return std::nullopt;
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()));
    }
};

RunningCopyListener::RunningCopyListener(std::string name) : state_(std::make_unique<State>()) {
    state_->name = std::move(name);
    state_->poller = ::epoll_create1(EPOLL_CLOEXEC);
    if (state_->poller >= 0 && !state_->listen()) state_->rest(false);
}

RunningCopyListener::~RunningCopyListener() {
    for (const Connection& connection : state_->waiting) ::close(connection.fd);
    state_->closeListener();
    closeIfOpen(state_->poller);
}

bool RunningCopyListener::listening() const {
    return state_->listener >= 0 && !state_->retryAt;
}

std::intptr_t RunningCopyListener::waitHandle() const {
    return state_->poller;
}

std::optional<std::chrono::milliseconds> RunningCopyListener::serve(
    const std::function<void()>& bringToFront) {
    State& s = *state_;
    if (s.poller < 0) return std::nullopt;
    s.resume();
    epoll_event events[16];
    const int ready = ::epoll_wait(s.poller, events, 16, 0);
    for (int i = 0; i < ready; ++i) {
        const int fd = events[i].data.fd;
        if (fd == s.listener) {
            s.acceptSome();
            continue;
        }
        const auto found = std::find_if(s.waiting.begin(), s.waiting.end(),
                                        [fd](const Connection& c) { return c.fd == fd; });
        if (found != s.waiting.end() && s.readFrom(*found, bringToFront))
            s.drop(static_cast<std::size_t>(found - s.waiting.begin()));
    }
    const auto now = Clock::now();
    for (std::size_t i = s.waiting.size(); i-- > 0;)
        if (s.waiting[i].deadline <= now) s.drop(i);
    return s.nextCall();
}

}  // namespace tornelle
