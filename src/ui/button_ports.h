// The button ports over push buttons, the toolbar's actions and the check
// box.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>

#include "core/ports.h"

namespace tornelle {

// The caption, followed by the note and the button's key, is also the
// accessible description, so a screen reader says what the button shows (a
// length, a dice result) besides what it does, and how to reach it.
class PushButton final : public Button {
  public:
    explicit PushButton(QPushButton* button, const QString& keyName = QString());
    void setCaption(const Text& caption) override;
    Text caption() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    void repaint() override;
    void setNote(const Text& note) override;

  private:
    void describe();

    QPushButton* button_;
    QString note_;
    QString keyName_;
};

// A push button of the toolbar ("up", "down").
class ToolbarButton final : public Button {
  public:
    ToolbarButton(QToolBar* toolbar, QAction* action);
    void setCaption(const Text& caption) override;
    Text caption() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    void repaint() override;
    void setNote(const Text& note) override;

  private:
    QToolBar* toolbar_;
    QAction* action_;
};

// The monitor toggle: a checkable toolbar action with one of the toolbar's
// images.
class ToolbarToggle final : public ToggleButton {
  public:
    explicit ToolbarToggle(QAction* action) : action_(action) {}
    bool isPressed() const override;
    void setPressed(bool pressed) override;
    void setImage(int image) override;
    int image() const override;

  private:
    QAction* action_;
    int image_ = 0;
};

class TickBox final : public CheckBox {
  public:
    explicit TickBox(QAbstractButton* box) : box_(box) {}
    bool isChecked() const override { return box_->isChecked(); }

  private:
    QAbstractButton* box_;
};

}  // namespace tornelle
