// "住所リストを作る…": chooses prefectures and makes a new yubin.dat from
// them (app/address_list_dialog.h holds its rules).
#pragma once

#include <QDialog>
#include <memory>

#include "app/address_list_dialog.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace tornelle {

class WidgetComboList;

class AddressListDialog final : public QDialog {
    Q_OBJECT
  public:
    AddressListDialog(Context& main, QWidget* parent = nullptr);
    ~AddressListDialog() override;

  private:
    void buildControls();
    void connectEvents();

    AddressListControls controls_;
    AddressListContext ctx_;
    QComboBox* combo1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    std::unique_ptr<WidgetComboList> combo1Port_;
    std::unique_ptr<CheckList> list1Port_;
};

}  // namespace tornelle
