#include "ui/form2.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/str_util.h"
#include "generators/pattern.h"
#include "generators/strength.h"
#include "ui/accessible_combo.h"
#include "ui/caption_label.h"
#include "ui/control_setup.h"
#include "ui/qt_text.h"
#include "ui/text_box_ports.h"
#include "ui/twips.h"
#include "ui/window_font.h"

namespace tornelle {

const std::array<TextView, 4> CharacterSetNames{u"数字", u"小文字", u"大文字", u"記号"};
const std::array<TextView, 4> CharacterSets{
    u"0123456789",
    u"abcdefghijklmnopqrstuvwxyz",
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    // Hyphen and full stop stand twice, so they are drawn twice as often.
    u"_-.!#$%&'()=~|-^\\ @[;:],./`{+*}>?",
};

namespace {

QPushButton* button(const QString& name, const QString& caption, const QRect& place,
                    QWidget* parent) {
    auto* b = control(new QPushButton(caption, parent), name, caption, place);
    // No default button: Enter presses only the button that has the focus.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

template <std::size_t N>
void fill(QComboBox* combo, const std::array<TextView, N>& texts) {
    for (TextView t : texts) combo->addItem(toQt(t));
}

}  // namespace

Form2::Form2(AppState& state, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Setup"));
    setModal(true);
    setFont(windowFont());
    useNamedComboBoxes();
    setFixedSize(toPixels(4185), toPixels(4170));
    buildControls();
    connectEvents();
    Form_Load();
    command1_->setFocus();
}

Form2::~Form2() = default;

void Form2::buildControls() {
    combo1_ = control(new QComboBox(this), QStringLiteral("Combo1"), QStringLiteral("対象"),
                      pixelRect(120, 120, 1215, 300));
    // Beside the target, in the free stretch of its line up to the right
    // edge of the character set list: no other control moves.
    strength_ = control(new QLabel(this), QStringLiteral("Strength"), QStringLiteral("強度"),
                        pixelRect(1440, 120, 2655, 300));
    strength_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    strength_->setTextFormat(Qt::PlainText);
    const std::array<QString, 4> captions{QStringLiteral("形式"), QStringLiteral("変換"),
                                          QStringLiteral("付加する数"),
                                          QStringLiteral("付加する文字")};
    for (int i = 0; i < 4; ++i) {
        control(new CaptionLabel(captions[static_cast<std::size_t>(i)], this),
                QStringLiteral("Label%1").arg(i + 1), captions[static_cast<std::size_t>(i)],
                pixelRect(120, 480 + 360 * i, 1215, 255));
    }
    for (int i = 0; i < 3; ++i) {
        combo2_[static_cast<std::size_t>(i)] = control(
            new QComboBox(this), QStringLiteral("Combo2_%1").arg(i),
            captions[static_cast<std::size_t>(i)], pixelRect(1440, 480 + 360 * i, 1455, 300));
    }
    text1_ = control(new QPlainTextEdit(this), QStringLiteral("Text1"), captions[3],
                     pixelRect(120, 1920, 2775, 1275));
    text1Port_ = std::make_unique<PlainTextBox>(text1_);
    list1_ = control(new QListWidget(this), QStringLiteral("List1"), QStringLiteral("文字セット"),
                     pixelRect(3000, 1920, 1095, 960));
    list1_->setSelectionMode(QAbstractItemView::SingleSelection);
    command4_ = button(QStringLiteral("Command4"), QStringLiteral("<-- 追加"),
                       pixelRect(3000, 2940, 1095, 255), this);
    command5_ = button(QStringLiteral("Command5"), QStringLiteral("クリア"),
                       pixelRect(120, 3240, 1095, 255), this);
    command1_ = button(QStringLiteral("Command1"), QStringLiteral("OK"),
                       pixelRect(1560, 3600, 1215, 495), this);
    command2_ = button(QStringLiteral("Command2"), QStringLiteral("Cancel"),
                       pixelRect(2880, 3600, 1215, 495), this);

    const std::array<QWidget*, 10> order{command1_,  command2_, combo1_,   combo2_[0], combo2_[1],
                                         combo2_[2], text1_,    command4_, list1_,     command5_};
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Form2::connectEvents() {
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    for (int i = 0; i < 3; ++i) {
        connect(combo2_[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { Combo2_Click(i); });
    }
    connect(text1_, &QPlainTextEdit::textChanged, this, [this] { Text1_Change(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { Command4_Click(); });
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

void Form2::Form_Load() {
    for (int r = 1; r <= 4; ++r)
        SetupWork[static_cast<std::size_t>(r)] = state_.GenSetup[static_cast<std::size_t>(r)];
    {
        // Filling a list selects nothing; only step 3 shows a target.
        const QSignalBlocker b1(combo1_), b20(combo2_[0]), b21(combo2_[1]), b22(combo2_[2]);
        for (QComboBox* combo : {combo1_, combo2_[0], combo2_[1], combo2_[2]}) combo->clear();
        list1_->clear();
        fill(combo1_, TargetTexts);
        for (TextView name : CharacterSetNames) list1_->addItem(toQt(name));
        fill(combo2_[0], FormatTexts);
        fill(combo2_[1], ConversionTexts);
        for (int n = 0; n <= MaxCountCode; ++n) combo2_[2]->addItem(QString::number(n));
        for (QComboBox* combo : {combo1_, combo2_[0], combo2_[1], combo2_[2]}) {
            combo->setCurrentIndex(-1);
        }
    }
    combo1_->setCurrentIndex(0);
}

int Form2::row() const {
    return combo1_->currentIndex() + 1;
}

void Form2::Combo1_Click() {
    if (combo1_->currentIndex() < 0) return;
    const GenSetupRow& shown = SetupWork[static_cast<std::size_t>(row())];
    const std::optional<long long> codes[] = {shown.format, shown.conversion, shown.count};
    const Text characters = cellText(shown.characters);
    for (int c = 0; c < 3; ++c) {
        QComboBox* combo = combo2_[static_cast<std::size_t>(c)];
        const long long code = codes[c].value_or(0);
        // A code outside the list (only a hand-edited init.ini holds one)
        // selects nothing and is kept as it is.
        const int before = combo->currentIndex();
        combo->setCurrentIndex(code >= 0 && code < combo->count() ? static_cast<int>(code) : -1);
        // Qt signals only a new index, yet the row must hold what it shows.
        if (combo->currentIndex() == before) Combo2_Click(c);
    }
    // The box raises no change for the text it already shows.
    const bool sameText = text1Port_->text() == characters;
    text1Port_->setText(characters);
    if (sameText) Text1_Change();
    showStrength();
}

void Form2::Combo2_Click(int index) {
    const int selected = combo2_[static_cast<std::size_t>(index)]->currentIndex();
    if (selected < 0 || row() < 1) return;
    GenSetupRow& shown = SetupWork[static_cast<std::size_t>(row())];
    std::optional<long long>* cells[] = {&shown.format, &shown.conversion, &shown.count};
    *cells[index] = selected;
    showStrength();
}

void Form2::Text1_Change() {
    if (row() < 1) return;
    Text s = text1Port_->text();
    if (s.find(CRLF) != Text::npos) s = Str_Replace(s, CRLF, u"", dialogs_);
    SetupWork[static_cast<std::size_t>(row())].characters = s;
    showStrength();
}

void Form2::showStrength() {
    if (row() < 1) return;
    const GenSetupRow& shown = SetupWork[static_cast<std::size_t>(row())];
    strength_->setText(toQt(strengthText(Strength_Bits(shown, state_.DicWords, state_.DicCount))));
}

void Form2::Command4_Click() {
    const int set = list1_->currentRow();
    if (set < 0 || !list1_->item(set)->isSelected()) return;
    text1Port_->setText(text1Port_->text() + Text(CharacterSets[static_cast<std::size_t>(set)]));
}

void Form2::Command5_Click() {
    text1Port_->setText(Text());
}

void Form2::Command1_Click() {
    for (int r = 1; r <= 4; ++r)
        state_.GenSetup[static_cast<std::size_t>(r)] = SetupWork[static_cast<std::size_t>(r)];
    accept();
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
