#include "ui/export_command.h"

namespace tornelle {

QAction* addExportCommand(QListWidget* list) {
    auto* action = new QAction(QStringLiteral("CSVに書き出す…"), list);
    action->setObjectName(QStringLiteral("ExportCsv"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action->setShortcutContext(Qt::WindowShortcut);
    list->addAction(action);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

}  // namespace tornelle
