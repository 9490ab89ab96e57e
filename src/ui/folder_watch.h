// Tells the window when another program changed data.dat or its folder: a
// sync engine replaces the file by renaming a new one over it, so the folder
// is watched as well as the file. Engines write in bursts, so the handler
// runs once the changes have settled, and never while a modal box or dialog
// is open (a procedure of the window is waiting for it).
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>

#include "core/text.h"

namespace tornelle {

class FolderWatch final : public QObject {
    Q_OBJECT
  public:
    // How long the folder must stay quiet before the handler runs.
    static constexpr int SettleMilliseconds = 800;

    FolderWatch(const Text& folder, const Text& file, std::function<void()> settled,
                QObject* parent);

  private:
    void changed();
    void settle();

    QFileSystemWatcher watcher_;
    QTimer quiet_;
    QString file_;
    std::function<void()> settled_;
};

}  // namespace tornelle
