#include "ui/caption_label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

namespace tornelle {

CaptionLabel::CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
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

LabelCaption::LabelCaption(QLabel* label) : label_(label) {
    setHighlighted(false);
}

void LabelCaption::setHighlighted(bool highlighted) {
    QPalette palette = label_->palette();
    palette.setColor(
        QPalette::WindowText,
        highlighted ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::ButtonText));
    label_->setPalette(palette);
    label_->repaint();
}

}  // namespace tornelle
