#include "ui/text_box_ports.h"

#include <QTextDocument>
#include <limits>

#include "ui/qt_text.h"

namespace tornelle {

LineTextBox::LineTextBox(QLineEdit* edit) : edit_(edit) {
    // Qt's default cap of 32767 characters would cut a long stored field.
    edit_->setMaxLength(std::numeric_limits<int>::max());
}

Text LineTextBox::text() const {
    return fromQt(edit_->text());
}

void LineTextBox::setText(const Text& text) {
    edit_->setText(toQt(text));
}

PlainTextBox::PlainTextBox(QPlainTextEdit* edit) : edit_(edit) {
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on, as in the single-line boxes.
    edit_->setTabChangesFocus(true);
}

// The raw text, not toPlainText(), which turns a no-break space into a
// space; paragraph and line separators are the box's line breaks.
QString PlainTextBox::shownText() const {
    QString raw = edit_->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    raw.replace(QChar::LineSeparator, u'\n');
    return raw;
}

Text PlainTextBox::text() const {
    const QString shown = shownText();
    if (setting_ || shown == shownAfterSet_) return setByProgram_;
    return fromQtLines(shown);
}

void PlainTextBox::setText(const Text& text) {
    // setPlainText signals a change even for the same text; a program change
    // that changes nothing raises no change handling, as in a line box.
    if (text == this->text()) return;
    setByProgram_ = text;
    setting_ = true;  // the change handling reads the box inside the call
    edit_->setPlainText(toQtLines(text));
    setting_ = false;
    shownAfterSet_ = shownText();
}

}  // namespace tornelle
