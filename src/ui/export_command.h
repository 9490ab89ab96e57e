// "CSVに書き出す…" in the site list's context menu, also on Ctrl+E wherever
// the focus is in the active window.
#pragma once

#include <QAction>
#include <QListWidget>

namespace tornelle {

// The command's action, owned by the list; its trigger runs the export.
QAction* addExportCommand(QListWidget* list);

}  // namespace tornelle
