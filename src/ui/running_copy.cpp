#include "ui/running_copy.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include "core/instance_lock.h"

namespace tornelle {
namespace {

const QByteArray Request = QByteArrayLiteral("front\n");
const QByteArray Reply = QByteArrayLiteral("shown\n");

// The holder may still be starting (its messages come before it listens).
constexpr int ConnectTries = 20;
constexpr int TryPauseMilliseconds = 100;
constexpr int ReplyMilliseconds = 3000;

// On Linux the channel is an abstract socket: nothing is left in the file
// system, even after a crash.
template <typename Socket>
void useAbstractName(Socket& socket) {
#ifdef Q_OS_LINUX
    socket.setSocketOptions(Socket::AbstractNamespaceOption);
#else
    Q_UNUSED(socket);
#endif
}

void bringToFront(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

QString runningCopyChannel(const Text& appDir) {
    return QString::fromStdString(instanceChannelName(appDir));
}

RunningCopyServer::RunningCopyServer(const QString& channel, QWidget* window) : window_(window) {
#ifdef Q_OS_LINUX
    useAbstractName(server_);
#else
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // Only the folder's holder listens, so a name left by a crash is stale.
    QLocalServer::removeServer(channel);
#endif
    connect(&server_, &QLocalServer::newConnection, this, &RunningCopyServer::answer);
    server_.listen(channel);
}

void RunningCopyServer::answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            if (socket->readLine() == Request && window_) {
                bringToFront(*window_);
                socket->write(Reply);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool bringRunningCopyToFront(const QString& channel) {
    QLocalSocket socket;
    useAbstractName(socket);
    for (int i = 0; i < ConnectTries; ++i) {
        socket.connectToServer(channel);
        if (socket.waitForConnected(ReplyMilliseconds)) break;
        QThread::msleep(TryPauseMilliseconds);
    }
    if (socket.state() != QLocalSocket::ConnectedState) return false;
    socket.write(Request);
    if (!socket.waitForBytesWritten(ReplyMilliseconds)) return false;
    const QDeadlineTimer deadline(ReplyMilliseconds);
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == Reply;
}

}  // namespace tornelle
