// "CSVに書き出す…" in the site list's context menu, also on Ctrl+E while the
// window is active.
#pragma once

#include <QAction>
#include <QListWidget>

namespace tornelle {

// The command's action, owned by the list; its trigger runs the export.
QAction* addExportCommand(QListWidget* list);

}  // namespace tornelle
