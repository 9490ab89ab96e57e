#include "ui/address_list_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/list_ports.h"
#include "ui/qt_text.h"
#include "ui/uniform_rows.h"
#include "ui/window_font.h"

namespace tornelle {
namespace {

// The prefectures as list entries with tick boxes.
class TickedList final : public CheckList {
  public:
    explicit TickedList(QListWidget* list) : list_(list) {}
    int count() const override { return list_->count(); }
    bool isChecked(int index) const override {
        return list_->item(index)->checkState() == Qt::Checked;
    }
    void setChecked(int index, bool checked) override {
        list_->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

  private:
    QListWidget* list_;
};

template <typename W>
W* named(W* widget, const QString& name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

}  // namespace

AddressListDialog::AddressListDialog(Context& main, QWidget* parent)
    : QDialog(parent), ctx_{main, controls_} {
    setObjectName(QStringLiteral("AddressList"));
    setWindowTitle(QStringLiteral("住所リストを作る"));
    setModal(true);
    setFont(windowFont(desktopScale()));
    buildControls();
    connectEvents();
    address_list::Form_Load(ctx_);
    command1_->setFocus();
}

AddressListDialog::~AddressListDialog() = default;

void AddressListDialog::buildControls() {
    combo1_ = named(new QComboBox(this), QStringLiteral("Combo1"), QStringLiteral("地域"));
    combo1Port_ = std::make_unique<WidgetComboList>(combo1_);
    controls_.Combo1 = combo1Port_.get();

    list1_ = named(new QListWidget(this), QStringLiteral("List1"), QStringLiteral("都道府県"));
    new UniformRowDelegate(list1_);
    for (TextView name : Prefectures) {
        auto* item = new QListWidgetItem(toQt(name), list1_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list1Port_ = std::make_unique<TickedList>(list1_);
    controls_.List1 = list1Port_.get();

    command1_ = named(new QPushButton(QStringLiteral("作る"), this), QStringLiteral("Command1"),
                      QStringLiteral("作る"));
    command2_ = named(new QPushButton(QStringLiteral("キャンセル"), this),
                      QStringLiteral("Command2"), QStringLiteral("キャンセル"));

    auto* region = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("地域"), this);
    label->setBuddy(combo1_);
    region->addWidget(label);
    region->addWidget(combo1_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(region);
    layout->addWidget(list1_, 1);
    layout->addLayout(buttons);
}

void AddressListDialog::connectEvents() {
    connect(combo1_, &QComboBox::currentIndexChanged, this,
            [this] { address_list::Combo1_Click(ctx_); });
    connect(list1_, &QListWidget::itemChanged, this,
            [this] { address_list::List1_ItemCheck(ctx_); });
    connect(command1_, &QPushButton::clicked, this, [this] {
        if (address_list::Command1_Click(ctx_)) accept();
    });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

}  // namespace tornelle
