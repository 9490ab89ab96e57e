#include "ui/running_copy.h"

#ifdef Q_OS_WIN
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

namespace tornelle {
namespace {

void bringToFront(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

RunningCopyServer::RunningCopyServer(const Text& appDir, QWidget* window) : window_(window) {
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

RunningCopyServer::~RunningCopyServer() = default;

void RunningCopyServer::serve() {
    const auto next = listener_->serve([this] {
        if (window_) bringToFront(*window_);
    });
    if (next) {
        again_.start(*next);
    } else {
        again_.stop();
    }
}

bool bringRunningCopyToFront(const Text& appDir) {
    const std::optional<std::string> name = runningCopyChannelName(appDir);
    return name && askRunningCopyToFront(*name);
}

}  // namespace tornelle
