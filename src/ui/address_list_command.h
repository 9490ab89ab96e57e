// "住所リストを作る…" at the end of the Add field's own context menu.
#pragma once

#include <QAction>
#include <QPlainTextEdit>

namespace tornelle {

// The command's action, owned by the field; its trigger opens the dialog.
QAction* addAddressListCommand(QPlainTextEdit* field);

}  // namespace tornelle
