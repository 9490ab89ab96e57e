#include "ui/caption_label.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPalette>

#include "ui/qt_text.h"

namespace tornelle {
namespace {

// A caption that copies its field when clicked offers that as an action,
// so that a screen reader's user can copy without a mouse.
class AccessibleCaption final : public QAccessibleWidget {
  public:
    explicit AccessibleCaption(CaptionLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return label()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return label()->copies() ? QStringList{CopyAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action == CopyAction() && label()->copies()) emit label()->clicked();
    }

  private:
    static QString CopyAction() { return QStringLiteral("コピー"); }
    CaptionLabel* label() const { return static_cast<CaptionLabel*>(widget()); }
};

QAccessibleInterface* captionFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(CaptionLabel::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AccessibleCaption(static_cast<CaptionLabel*>(object));
    return nullptr;
}

}  // namespace

CaptionLabel::CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(captionFactory);
        return true;
    }();
    (void)accessible;
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    applyColour();
}

bool CaptionLabel::copies() const {
    return isSignalConnected(QMetaMethod::fromSignal(&CaptionLabel::clicked));
}

void CaptionLabel::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    applyColour();
}

// The text and the border are drawn in WindowText.
void CaptionLabel::applyColour() {
    const QColor colour =
        highlighted_ ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::ButtonText);
    QPalette colours = palette();
    if (colours.color(QPalette::WindowText) == colour &&
        colours.isBrushSet(QPalette::Active, QPalette::WindowText))
        return;  // also ends the palette change that setting it raises
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

void CaptionLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new application palette reaches the widgets as a palette change.
    if (event->type() == QEvent::PaletteChange) applyColour();
}

// A click is a press and a release of the left button over the caption.
void CaptionLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

LabelText::LabelText(QLabel* label) : label_(label) {
    label_->setTextFormat(Qt::PlainText);
}

Text LabelText::text() const {
    return fromQt(label_->text());
}

void LabelText::setText(const Text& text) {
    label_->setText(toQt(text));
}

LabelCaption::LabelCaption(CaptionLabel* label) : label_(label) {
    label_->setHighlighted(false);
}

void LabelCaption::setHighlighted(bool highlighted) {
    label_->setHighlighted(highlighted);
    label_->repaint();
}

}  // namespace tornelle
