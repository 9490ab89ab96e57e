// Opens the address-list dialog the way a user does, for the window tests
// and the text-fit check.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>

#include "started_form.h"
#include "ui/address_list_dialog.h"

namespace tornelle::test {

// Opens the Add field's context menu, checks that the command stands last
// in it below the field's own commands, and chooses it; `script` then runs
// on the dialog and must close it.
inline void withAddressListDialog(StartedForm& s,
                                  const std::function<void(AddressListDialog&)>& script) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* command = menu->actions().last();
        EXPECT_EQ(command->text(), u"住所リストを作る…"_qs);
        EXPECT_GT(menu->actions().size(), 2);  // the field's own commands stay
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<AddressListDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            script(*dialog);
        });
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
    });
    auto* field = s.find<QPlainTextEdit>("Text1_6");
    const QPoint at = field->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->viewport()->mapToGlobal(at));
    QApplication::sendEvent(field->viewport(), &event);
    EXPECT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace tornelle::test
