// "データを暗号化…", "パスフレーズを変更…" and "暗号化をやめる…" in the site
// list's context menu, after "CSVに書き出す…".
#pragma once

#include <QAction>
#include <QListWidget>

namespace tornelle {

struct SealingActions {
    QAction* seal;
    QAction* change;
    QAction* unseal;

    // Turning on is offered while the files are plain, the other two while
    // they are sealed.
    void show(bool sealed) const;
};

// The actions, owned by the list.
SealingActions addSealingCommands(QListWidget* list);

}  // namespace tornelle
