#include "ui/caption_label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

#include "ui/qt_text.h"

namespace tornelle {

CaptionLabel::CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    applyColour();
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
