#include "ui/running_copy.h"

#include "core/instance_lock.h"
#include "ui/running_copy_listener.h"

namespace tornelle {

QString runningCopyChannel(const Text& appDir) {
    return QString::fromStdString(instanceChannelName(appDir));
}

RunningCopyServer::RunningCopyServer(const QString& channel, QWidget* window)
    : window_(window),
      listener_(std::make_unique<Listener>(channel, this, [this] { bringWindowToFront(); })) {}

RunningCopyServer::~RunningCopyServer() = default;

bool RunningCopyServer::listening() const {
    return listener_->listening();
}

void RunningCopyServer::bringWindowToFront() {
    if (!window_) return;
    QWidget& window = *window_;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace tornelle
