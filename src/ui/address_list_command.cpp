/*
 * Extends the field's standard context menu by one lasting action, building the menu anew for
 * every request; connecting the action's trigger is left to the caller.
 */
#include "ui/address_list_command.h"

#include <QMenu>

namespace tornelle {

QAction* addAddressListCommand(QPlainTextEdit* field) {
    auto* action = new QAction(QStringLiteral("住所リストを作る…"), field);
    action->setObjectName(QStringLiteral("MakeAddressList"));
    // Without this policy Qt would not emit the signal connected below.
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field,
                     [field, action](QPoint at) {
                         // The field's own commands (undo, copy, paste ...) stay first.
                         QMenu* menu = field->createStandardContextMenu(at);
                         menu->addSeparator();
                         menu->addAction(action);
                         menu->exec(field->viewport()->mapToGlobal(at));
                         // The caller owns the standard menu; the action belongs to the field and
                         // survives this.
                         delete menu;
                     });
    return action;
}

}  // namespace tornelle
