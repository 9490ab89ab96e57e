// The running-copy channel where there are no abstract Unix sockets: Qt's
// local server, its name left by a crash removed first.
#include <QtGlobal>
#ifndef Q_OS_LINUX

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include "ui/running_copy_listener.h"

namespace tornelle {
namespace {

QByteArray bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

struct RunningCopyServer::Listener::Parts {
    QLocalServer server;
};

RunningCopyServer::Listener::Listener(const QString& channel, QObject* owner,
                                      std::function<void()> request)
    : parts_(std::make_unique<Parts>()) {
    QLocalServer& server = parts_->server;
    // Must be set before listen(), which applies it: the socket is then open to the same user
    // only.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    // Only the folder's holder listens, so a name left by a crash is stale.
    QLocalServer::removeServer(channel);
    QObject::connect(&server, &QLocalServer::newConnection, owner, [&server, owner, request] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            // The server is the parent of its sockets, so without this each finished one would
            // stay until the server is destroyed.
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, owner, [socket, request] {
                // Part of a line stays in the socket's buffer until a later readyRead completes
                // it.
                if (!socket->canReadLine()) return;
                if (socket->readLine() == bytes(RunningCopyRequest)) {
                    request();
                    socket->write(bytes(RunningCopyReply));
                    socket->flush();
                }
                // Closing waits for unwritten data, so the reply still goes out; a line that does
                // not match is closed without one.
                socket->disconnectFromServer();
            });
        }
    });
    server.listen(channel);
}

RunningCopyServer::Listener::~Listener() = default;

bool RunningCopyServer::Listener::listening() const {
    return parts_->server.isListening();
}

bool bringRunningCopyToFront(const QString& channel) {
    QLocalSocket socket;
    for (int i = 0; i < RunningCopyConnectTries; ++i) {
        socket.connectToServer(channel);
        if (socket.waitForConnected(RunningCopyReplyMilliseconds)) break;
        QThread::msleep(RunningCopyTryPauseMilliseconds);
    }
    // The loop ends both on success and after the last failed try; the state tells them apart.
    if (socket.state() != QLocalSocket::ConnectedState) return false;
    socket.write(bytes(RunningCopyRequest));
    if (!socket.waitForBytesWritten(RunningCopyReplyMilliseconds)) return false;
    // The reply has its own 3000 ms, started after the request is written. Each wait gets only
    // what remains: if a partial line arrives after 1000 ms, the next wait is at most 2000 ms.
    const QDeadlineTimer deadline(RunningCopyReplyMilliseconds);
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == bytes(RunningCopyReply);
}

}  // namespace tornelle

#endif
