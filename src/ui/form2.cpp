#include "ui/form2.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/accessible_combo.h"
#include "ui/caption_label.h"
#include "ui/control_setup.h"
#include "ui/list_ports.h"
#include "ui/qt_text.h"
#include "ui/shared_rows.h"
#include "ui/text_box_ports.h"
#include "ui/twips.h"
#include "ui/window_font.h"

namespace tornelle {

namespace {

QPushButton* button(const QString& name, const QString& caption, const QRect& place,
                    QWidget* parent, const QString& accessibleName = {}) {
    auto* b = control(new QPushButton(caption, parent), name,
                      accessibleName.isEmpty() ? caption : accessibleName, place);
    // No default button: Enter presses only the button that has the focus.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

Form2::Form2(AppState& state, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      scale_(desktopScale()),
      ctx_{state, controls_, dialogs} {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Setup"));
    setModal(true);
    setFont(windowFont(scale_));
    useNamedComboBoxes();
    setFixedSize(toPixels(scale_(4185)), toPixels(scale_(4170)));
    buildControls();
    connectEvents();
    form2::Form_Load(ctx_);
    command1_->setFocus();
}

Form2::~Form2() = default;

QRect Form2::at(const TwipRect& design) const {
    return pixelRect(scale_, design);
}

void Form2::buildControls() {
    combo1_ = control(new QComboBox(this), QStringLiteral("Combo1"), QStringLiteral("対象"),
                      at({120, 120, 1215, 300}));
    combo1Port_ = std::make_unique<WidgetComboList>(combo1_);
    controls_.Combo1 = combo1Port_.get();
    // Beside the target, in the free stretch of its line up to the right
    // edge of the character set list: no other control moves.
    // No accessible name of its own: a label's text is its name, so a
    // screen reader hears the figure ("強度 約41ビット") and its changes.
    strength_ = control(new QLabel(this), QStringLiteral("Strength"), QString(),
                        at({1440, 120, 2655, 300}));
    strength_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    strengthPort_ = std::make_unique<LabelText>(strength_);
    controls_.Strength = strengthPort_.get();
    const std::array<QString, 4> captions{QStringLiteral("形式"), QStringLiteral("変換"),
                                          QStringLiteral("付加する数"),
                                          QStringLiteral("付加する文字")};
    for (int i = 0; i < 4; ++i) {
        control(new CaptionLabel(captions[static_cast<std::size_t>(i)], this),
                QStringLiteral("Label%1").arg(i + 1), captions[static_cast<std::size_t>(i)],
                at({120, 480 + 360 * i, 1215, 255}));
    }
    for (int i = 0; i < 3; ++i) {
        const auto n = static_cast<std::size_t>(i);
        combo2_[n] = control(new QComboBox(this), QStringLiteral("Combo2_%1").arg(i), captions[n],
                             at({1440, 480 + 360 * i, 1455, 300}));
        combo2Ports_[n] = std::make_unique<WidgetComboList>(combo2_[n]);
        controls_.Combo2[n] = combo2Ports_[n].get();
    }
    text1_ = control(new QPlainTextEdit(this), QStringLiteral("Text1"), captions[3],
                     at({120, 1920, 2775, 1275}));
    text1Port_ = std::make_unique<PlainTextBox>(text1_);
    controls_.Text1 = text1Port_.get();
    list1_ = control(new QListWidget(this), QStringLiteral("List1"), QStringLiteral("文字セット"),
                     at({3000, 1920, 1095, 960}));
    list1_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The font's full line would make the four rows taller than the list.
    new SharedRowsDelegate(list1_);
    for (TextView name : CharacterSetNames) list1_->addItem(toQt(name));
    command4_ = button(QStringLiteral("Command4"), QStringLiteral("<-- 追加"),
                       at({3000, 2940, 1095, 255}), this);
    command5_ = button(QStringLiteral("Command5"), QStringLiteral("クリア"),
                       at({120, 3240, 1095, 255}), this, QStringLiteral("付加する文字をクリア"));
    command1_ =
        button(QStringLiteral("Command1"), QStringLiteral("OK"), at({1560, 3600, 1215, 495}), this);
    command2_ = button(QStringLiteral("Command2"), QStringLiteral("Cancel"),
                       at({2880, 3600, 1215, 495}), this);

    const std::array<QWidget*, 10> order{command1_,  command2_, combo1_,   combo2_[0], combo2_[1],
                                         combo2_[2], text1_,    command4_, list1_,     command5_};
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Form2::connectEvents() {
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { form2::Combo1_Click(ctx_); });
    for (int i = 0; i < 3; ++i) {
        connect(combo2_[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { form2::Combo2_Click(ctx_, i); });
    }
    connect(text1_, &QPlainTextEdit::textChanged, this, [this] { form2::Text1_Change(ctx_); });
    connect(command4_, &QPushButton::clicked, this,
            [this] { form2::Command4_Click(ctx_, chosenSet()); });
    connect(list1_, &QListWidget::itemDoubleClicked, this,
            [this] { form2::Command4_Click(ctx_, chosenSet()); });
    connect(command5_, &QPushButton::clicked, this, [this] { form2::Command5_Click(ctx_); });
    connect(command1_, &QPushButton::clicked, this, [this] {
        form2::Command1_Click(ctx_);
        accept();
    });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

int Form2::chosenSet() const {
    const int set = list1_->currentRow();
    return set >= 0 && list1_->item(set)->isSelected() ? set : -1;
}

void Form2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);  // QDialog's own would move the dialog over its parent
}

void Form2::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
                focused->click();
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tornelle
