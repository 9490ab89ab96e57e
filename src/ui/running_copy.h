// The local channel between copies of the program started on one folder:
// the copy that holds the folder listens, and a later copy asks it to bring
// its window to the front instead of opening a second one.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/text.h"

namespace tornelle {

// One name per folder and user, the same in every copy.
QString runningCopyChannel(const Text& appDir);

// Listens on the folder's channel and brings `window` to the front on each
// request.
class RunningCopyServer final : public QObject {
    Q_OBJECT
  public:
    RunningCopyServer(const QString& channel, QWidget* window);
    bool listening() const { return server_.isListening(); }

  private:
    void answer();

    QLocalServer server_;
    QPointer<QWidget> window_;
};

// Asks the copy that holds the folder to show its window; true once it has
// said it did.
bool bringRunningCopyToFront(const QString& channel);

}  // namespace tornelle
