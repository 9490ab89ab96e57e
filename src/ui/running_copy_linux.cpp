// The running-copy channel on Linux: an abstract Unix socket, so nothing is
// left in the file system even after a crash, watched by the event loop.
// Plain sockets keep Qt Network and its libraries out of the start-up.
#include <QtGlobal>
#ifdef Q_OS_LINUX

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "ui/running_copy_listener.h"

namespace tornelle {
namespace {

using Clock = std::chrono::steady_clock;

// A request longer than this is no request of ours.
constexpr std::size_t LongestLine = 64;

// Fills `address` and returns its exact length. The kernel counts each byte within that length as
// part of an abstract name, so the unused zeros must stay outside it. A five-byte channel gives
// the offset of sun_path + 1 + 5. A name too long for sun_path is cut, and both ends cut it alike
// because both come through here.
socklen_t abstractAddress(const QString& channel, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = channel.toUtf8();
    const std::size_t length =
        std::min(static_cast<std::size_t>(name.size()), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.constData(), length);  // sun_path[0] stays 0
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Owns one descriptor, with -1 for none, and closes it on reset or destruction. Copying is barred
// because two owners would close the same number twice, and the second close could hit a
// descriptor opened since.
class Socket {
  public:
    explicit Socket(int fd = -1) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

// Waits for `events` on `fd` until `deadline`; false on a time-out or error.
bool waitUntil(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // Computed anew each round, so a wait that a signal interrupts goes on with the time left
        // instead of starting over.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A negative time-out would make poll wait without limit.
        if (left <= 0) return false;
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        // An error or hang-up reported without the wanted event counts as failure.
        if (ready > 0) return (watched.revents & events) != 0;
        if (ready < 0 && errno != EINTR) return false;
    }
}

// One request being read, closed with its notifier.
struct Connection {
    Socket socket;
    std::string received;
};

}  // namespace

struct RunningCopyServer::Listener::Parts {
    Socket socket;
    QSocketNotifier* incoming = nullptr;
    QObject* owner = nullptr;
    std::function<void()> request;

    // Takes waiting connections until accept4 fails, which on this non-blocking socket is also how
    // an empty queue shows. The lambda holds the shared Connection, so the descriptor stays open
    // as long as its notifier's connection does.
    void accept() {
        for (int fd;
             (fd = ::accept4(socket.fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
            auto connection = std::make_shared<Connection>();
            connection->socket.reset(fd);
            auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
            QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                             [this, connection, notifier] {
                                 if (!read(*connection)) return;
                                 // Deletion waits for the event loop; until then a socket that is
                                 // still readable or at its end would activate the notifier again.
                                 notifier->setEnabled(false);
                                 notifier->deleteLater();  // and with it the connection
                             });
        }
    }

    // False while the request line is not complete.
    bool read(Connection& connection) {
        char buffer[LongestLine];
        const ssize_t n = ::recv(connection.socket.fd(), buffer, sizeof buffer, 0);
        // Nothing has arrived yet or a signal broke in, so the connection stays for the next
        // activation.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
        if (n <= 0) return true;  // gone
        connection.received.append(buffer, static_cast<std::size_t>(n));
        const std::size_t end = connection.received.find('\n');
        // A line may come in pieces: "fro" returns false and waits, then "nt\n" completes the
        // request. With no line end, 64 bytes still wait and 65 end the connection.
        if (end == std::string::npos) return connection.received.size() > LongestLine;
        if (connection.received.compare(0, end + 1, RunningCopyRequest) == 0) {
            // The send that follows neither blocks the event loop nor raises SIGPIPE when the
            // asker has already gone.
            request();
            ::send(connection.socket.fd(), RunningCopyReply.data(), RunningCopyReply.size(),
                   MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        return true;
    }
};

RunningCopyServer::Listener::Listener(const QString& channel, QObject* owner,
                                      std::function<void()> request)
    : parts_(std::make_unique<Parts>()) {
    parts_->owner = owner;
    parts_->request = std::move(request);
    Socket& listening = parts_->socket;
    listening.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    sockaddr_un address;
    const socklen_t length = abstractAddress(channel, address);
    // An abstract name can be bound by one socket at a time, so bind fails while another holds it.
    // After any failure here `incoming` stays null, which is what listening() tests.
    if (listening.fd() < 0 ||
        ::bind(listening.fd(), reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(listening.fd(), SOMAXCONN) != 0) {
        listening.reset(-1);
        return;
    }
    parts_->incoming = new QSocketNotifier(parts_->socket.fd(), QSocketNotifier::Read, owner);
    QObject::connect(parts_->incoming, &QSocketNotifier::activated, owner,
                     [parts = parts_.get()] { parts->accept(); });
}

RunningCopyServer::Listener::~Listener() {
    // The destructor's body runs before parts_ is destroyed, so the notifier is gone before its
    // socket closes.
    delete parts_->incoming;
}

bool RunningCopyServer::Listener::listening() const {
    return parts_->incoming != nullptr;
}

bool bringRunningCopyToFront(const QString& channel) {
    sockaddr_un address;
    const socklen_t length = abstractAddress(channel, address);
    std::unique_ptr<Socket> socket;
    for (int i = 0; i < RunningCopyConnectTries && !socket; ++i) {
        // Each try takes a new socket, since the state of one whose connect failed is unspecified.
        // Twenty tries with 100 ms after each failure give the holder about two seconds to start
        // listening.
        auto attempt = std::make_unique<Socket>(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (attempt->fd() < 0) return false;
        if (::connect(attempt->fd(), reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            socket = std::move(attempt);
        } else {
            QThread::msleep(RunningCopyTryPauseMilliseconds);
        }
    }
    if (!socket) return false;
    // One deadline covers both the sending and the whole reply, counted from the moment of
    // connection.
    const auto deadline = Clock::now() + std::chrono::milliseconds(RunningCopyReplyMilliseconds);
    if (!waitUntil(socket->fd(), POLLOUT, deadline) ||
        ::send(socket->fd(), RunningCopyRequest.data(), RunningCopyRequest.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(RunningCopyRequest.size())) {
        return false;
    }
    std::string received;
    while (received.find('\n') == std::string::npos && received.size() <= LongestLine) {
        if (!waitUntil(socket->fd(), POLLIN, deadline)) return false;
        char buffer[LongestLine];
        const ssize_t n = ::recv(socket->fd(), buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    // If no line end came, npos + 1 wraps to 0, and the empty piece compared with the reply gives
    // false.
    return received.compare(0, received.find('\n') + 1, RunningCopyReply) == 0;
}

}  // namespace tornelle

#endif
