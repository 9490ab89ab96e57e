#include "ui/folder_watch.h"

#include <QApplication>

#include "ui/qt_text.h"

namespace tornelle {

FolderWatch::FolderWatch(const Text& folder, const Text& file, std::function<void()> settled,
                         QObject* parent)
    : QObject(parent), file_(toQt(file)), settled_(std::move(settled)) {
    watcher_.addPath(toQt(folder));
    watcher_.addPath(file_);
    quiet_.setSingleShot(true);
    quiet_.setInterval(SettleMilliseconds);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::changed);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FolderWatch::changed);
    connect(&quiet_, &QTimer::timeout, this, &FolderWatch::settle);
}

void FolderWatch::changed() {
    // A file replaced by a rename is a new file: watched anew.
    if (!watcher_.files().contains(file_)) watcher_.addPath(file_);
    quiet_.start();
}

void FolderWatch::settle() {
    if (QApplication::activeModalWidget()) {
        quiet_.start();
        return;
    }
    settled_();
}

}  // namespace tornelle
