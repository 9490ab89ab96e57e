#include "ui/export_command.h"

#include <QApplication>
#include <QKeyEvent>

namespace tornelle {
namespace {

// A one-line field takes Ctrl+E for itself (the end of the line), which
// would keep the window's shortcut from firing while it has the focus:
// the key is kept from every field of the list's window, so the export
// runs wherever the focus is.
class ShortcutOverField final : public QObject {
  public:
    ShortcutOverField(QAction* action, QWidget* anchor)
        : QObject(action), action_(action), anchor_(anchor) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!widget || widget->window() != anchor_->window() ||
            QKeySequence(key->keyCombination()) != action_->shortcut())
            return false;
        event->ignore();  // not taken by the field: the shortcut fires
        return true;
    }

  private:
    QAction* action_;
    QWidget* anchor_;
};

}  // namespace

QAction* addExportCommand(QListWidget* list) {
    auto* action = new QAction(QStringLiteral("CSVに書き出す…"), list);
    action->setObjectName(QStringLiteral("ExportCsv"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action->setShortcutContext(Qt::WindowShortcut);
    list->addAction(action);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    qApp->installEventFilter(new ShortcutOverField(action, list));
    return action;
}

}  // namespace tornelle
