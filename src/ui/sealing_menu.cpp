#include "ui/sealing_menu.h"

namespace tornelle {
namespace {

QAction* addCommand(QListWidget* list, const QString& caption, const QString& name) {
    auto* action = new QAction(caption, list);
    action->setObjectName(name);
    list->addAction(action);
    return action;
}

}  // namespace

void SealingActions::show(bool sealed) const {
    seal->setVisible(!sealed);
    change->setVisible(sealed);
    unseal->setVisible(sealed);
}

SealingActions addSealingCommands(QListWidget* list) {
    return {addCommand(list, u"データを暗号化…"_qs, QStringLiteral("SealData")),
            addCommand(list, u"パスフレーズを変更…"_qs, QStringLiteral("ChangePassphrase")),
            addCommand(list, u"暗号化をやめる…"_qs, QStringLiteral("UnsealData"))};
}

}  // namespace tornelle
