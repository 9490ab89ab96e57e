#include "ui/passphrase_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/passphrase_strength.h"
#include "ui/qt_text.h"

namespace tornelle {
namespace {

// Overwrites a text's characters before Qt frees them.
void wipe(QString& text) {
    text.fill(QChar(0));
    text.clear();
}

void wipe(QByteArray& bytes) {
    bytes.fill('\0');
    bytes.clear();
}

QLineEdit* maskedBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return box;
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

PassphraseDialog::PassphraseDialog(Kind kind, const Text& text, QWidget* parent)
    : QDialog(parent), kind_(kind) {
    setObjectName(kind == Kind::Ask ? QStringLiteral("PassphraseBox")
                                    : QStringLiteral("NewPassphraseDialog"));
    setWindowTitle(QStringLiteral("Tornelle"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(toQtLines(text), this));
    first_ = maskedBox(QStringLiteral("Passphrase"), this);
    if (kind == Kind::SetNew) {
        layout->addWidget(plainLabel(u"パスフレーズ:"_qs, this));
        layout->addWidget(first_);
        layout->addWidget(plainLabel(u"もう一度:"_qs, this));
        second_ = maskedBox(QStringLiteral("PassphraseAgain"), this);
        layout->addWidget(second_);
        strength_ = plainLabel(QString(), this);
        strength_->setObjectName(QStringLiteral("PassphraseStrength"));
        layout->addWidget(strength_);
    } else {
        layout->addWidget(first_);
    }
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("PassphraseOk"));
    buttons->addButton(u"キャンセル"_qs, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(first_, &QLineEdit::textChanged, this, &PassphraseDialog::update);
    if (second_) connect(second_, &QLineEdit::textChanged, this, &PassphraseDialog::update);
    update();
}

PassphraseDialog::~PassphraseDialog() {
    first_->clear();
    if (second_) second_->clear();
}

void PassphraseDialog::update() {
    QString first = first_->text();
    if (kind_ == Kind::Ask) {
        ok_->setEnabled(!first.isEmpty());
        wipe(first);
        return;
    }
    QString second = second_->text();
    QByteArray utf8 = first.normalized(QString::NormalizationForm_C).toUtf8();
    const double bits = passphrase_strength_bits(std::string_view(utf8.constData(), utf8.size()));
    wipe(utf8);
    const QString figure = QString::number(static_cast<int>(std::floor(bits)));
    if (first.isEmpty()) {
        strength_->setText(QString());
    } else if (bits < WeakPassphraseBits) {
        strength_->setText(u"強さ: 約%1ビット(弱い。50ビット以上をお勧めします)"_qs.arg(figure));
    } else {
        strength_->setText(u"強さ: 約%1ビット"_qs.arg(figure));
    }
    const bool agree = first == second;
    if (!first.isEmpty() && !second.isEmpty() && !agree)
        strength_->setText(strength_->text() + u"\n2つのパスフレーズが一致しません。"_qs);
    ok_->setEnabled(!first.isEmpty() && agree);
    wipe(first);
    wipe(second);
}

std::unique_ptr<SecretBytes> PassphraseDialog::takePassphrase() {
    if (result() != QDialog::Accepted) return nullptr;
    QString text = first_->text();
    QString normal = text.normalized(QString::NormalizationForm_C);
    QByteArray utf8 = normal.toUtf8();
    std::unique_ptr<SecretBytes> secret =
        secretCopy(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    wipe(utf8);
    wipe(normal);
    wipe(text);
    first_->clear();
    if (second_) second_->clear();
    return secret;
}

}  // namespace tornelle
