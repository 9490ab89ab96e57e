// A field caption: a bordered, right-aligned label that reports clicks and
// flashes red while its field is copied; assistive tools see the click as
// its action "コピー".
#pragma once

#include <QLabel>

#include "core/ports.h"

namespace tornelle {

class CaptionLabel final : public QLabel {
    Q_OBJECT
  public:
    CaptionLabel(const QString& text, QWidget* parent);

    // Red while highlighted, else the system's button-text colour, which it
    // follows when the desktop's palette changes (a switch to a dark theme).
    void setHighlighted(bool highlighted);

    // Whether a click does something (the main window's captions copy
    // their field; the Setup dialog's only name a list).
    bool copies() const;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void applyColour();

    bool pressed_ = false;
    bool highlighted_ = false;
};

// A label that shows a text the program sets, as plain text.
class LabelText final : public TextBox {
  public:
    explicit LabelText(QLabel* label);
    Text text() const override;
    void setText(const Text& text) override;

  private:
    QLabel* label_;
};

class LabelCaption final : public Caption {
  public:
    explicit LabelCaption(CaptionLabel* label);
    void setHighlighted(bool highlighted) override;

  private:
    CaptionLabel* label_;
};

}  // namespace tornelle
