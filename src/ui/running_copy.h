// The window's side of the running-copy channel (core/running_copy_channel.h):
// the copy that holds the folder listens, and a later copy asks it to bring
// its window to the front instead of opening a second one.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/running_copy_channel.h"
#include "core/text.h"

namespace tornelle {

// Listens on the channel of `appDir` and calls `bringToFront` on each
// request. The channel's handle is watched by Qt's event loop.
class RunningCopyServer final : public QObject {
    Q_OBJECT
  public:
    RunningCopyServer(const Text& appDir, std::function<void()> bringToFront);
    ~RunningCopyServer() override;
    bool listening() const { return listener_ && listener_->listening(); }

  private:
    void serve();

    std::unique_ptr<RunningCopyListener> listener_;
    std::unique_ptr<QObject> notifier_;
    QTimer again_;
    std::function<void()> bringToFront_;
};

// Asks the copy that holds `appDir` to show its window; true once it has
// said it did.
bool bringRunningCopyToFront(const Text& appDir);

}  // namespace tornelle
