// The site list's context menu as the user opens it: a right click on the
// list, then a click on one of its entries.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include "started_form.h"

namespace tornelle::test {

// Opens the menu, clicks the entry of that caption and gives the captions
// the menu showed, in order (none when it did not open).
inline QStringList clickListMenu(StartedForm& s, const QString& caption) {
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (!action->isVisible()) continue;
            shown << action->text();
            if (action->text() == caption) chosen = action;
        }
        if (!chosen) {
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    });
    QListWidget* list = s.list();
    const QPoint at = list->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    return shown;
}

}  // namespace tornelle::test
