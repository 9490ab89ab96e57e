// The text-box port over Qt's single- and multi-line editors.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/ports.h"

namespace tornelle {

class LineTextBox final : public TextBox {
  public:
    explicit LineTextBox(QLineEdit* edit);
    Text text() const override;
    // Raises the box's textChanged at once when the text differs.
    void setText(const Text& text) override;

  private:
    QLineEdit* edit_;
};

// Wraps at its width, no scroll bars; gives and takes CR LF line breaks.
// Until the user edits it, the box gives back exactly the text the program
// set, even where the editor shows it differently (a lone CR or LF is a line
// break on screen).
class PlainTextBox final : public TextBox {
  public:
    explicit PlainTextBox(QPlainTextEdit* edit);
    Text text() const override;
    void setText(const Text& text) override;

  private:
    QString shownText() const;
    QPlainTextEdit* edit_;
    Text setByProgram_;
    QString shownAfterSet_;
    bool setting_ = false;
};

}  // namespace tornelle
