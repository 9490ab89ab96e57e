/*
 * Ties a folder's channel to Qt's event loop. Activity on the listener's handle or the single-shot
 * timer runs serve(), and the listener's answer decides whether the timer is set again. A folder
 * without a channel name gets no listener, and asking on it returns false.
 */
#include "ui/running_copy.h"

#ifdef Q_OS_WIN
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

namespace tornelle {

RunningCopyServer::RunningCopyServer(const Text& appDir, std::function<void()> bringToFront)
    : bringToFront_(std::move(bringToFront)) {
    const std::optional<std::string> name = runningCopyChannelName(appDir);
    if (!name) return;
    listener_ = std::make_unique<RunningCopyListener>(*name);
    const std::intptr_t handle = listener_->waitHandle();
#ifdef Q_OS_WIN
    auto* notifier = new QWinEventNotifier(reinterpret_cast<Qt::HANDLE>(handle));
    connect(notifier, &QWinEventNotifier::activated, this, &RunningCopyServer::serve);
#else
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Read);
    connect(notifier, &QSocketNotifier::activated, this, &RunningCopyServer::serve);
#endif
    notifier_.reset(notifier);
    again_.setSingleShot(true);
    connect(&again_, &QTimer::timeout, this, &RunningCopyServer::serve);
    serve();
}

// Members are destroyed in reverse order, so the notifier goes before the listener whose handle it
// watches.
RunningCopyServer::~RunningCopyServer() = default;

void RunningCopyServer::serve() {
    const auto next = listener_->serve(bringToFront_);
    if (next) {
        again_.start(*next);
    } else {
        // A delay left from an earlier round must not fire.
        again_.stop();
    }
}

bool bringRunningCopyToFront(const Text& appDir) {
    const std::optional<std::string> name = runningCopyChannelName(appDir);
    return name && askRunningCopyToFront(*name);
}

}  // namespace tornelle
