/*
 * Adapts Qt push buttons and toolbar actions to the program's button ports, converting between
 * Text and QString on the way. The widgets and actions are held as plain pointers that must
 * outlive the ports. Push buttons also keep an accessible description in step with their caption
 * and note, whereas toolbar buttons put the note in the tooltip alone.
 */
#include "ui/button_ports.h"

#include "ui/qt_text.h"
#include "ui/toolbar_images.h"

namespace tornelle {

PushButton::PushButton(QPushButton* button, const QString& keyName)
    : button_(button), keyName_(keyName) {
    describe();
}

void PushButton::setCaption(const Text& caption) {
    button_->setText(toQt(caption));
    describe();
}

void PushButton::setNote(const Text& note) {
    note_ = toQt(note);
    button_->setToolTip(note_);
    describe();
}

// Must run after every change of caption or note. Empty parts are dropped before joining, so
// caption "8", no note and key "F5" give "8 F5" with a single space.
void PushButton::describe() {
    QStringList parts{button_->text(), note_, keyName_};
    parts.removeAll(QString());
    button_->setAccessibleDescription(parts.join(u' '));
}

Text PushButton::caption() const {
    return fromQt(button_->text());
}

void PushButton::setVisible(bool visible) {
    button_->setVisible(visible);
}

// As set by the program, whether or not the window is on the screen yet.
bool PushButton::isVisible() const {
    return !button_->isHidden();
}

void PushButton::setEnabled(bool enabled) {
    button_->setEnabled(enabled);
}

bool PushButton::isEnabled() const {
    return button_->isEnabled();
}

void PushButton::repaint() {
    button_->repaint();
}

ToolbarButton::ToolbarButton(QToolBar* toolbar, QAction* action)
    : toolbar_(toolbar), action_(action) {}

void ToolbarButton::setCaption(const Text& caption) {
    action_->setText(toQt(caption));
}

Text ToolbarButton::caption() const {
    return fromQt(action_->text());
}

void ToolbarButton::setVisible(bool visible) {
    action_->setVisible(visible);
}

bool ToolbarButton::isVisible() const {
    return action_->isVisible();
}

void ToolbarButton::setEnabled(bool enabled) {
    action_->setEnabled(enabled);
}

bool ToolbarButton::isEnabled() const {
    return action_->isEnabled();
}

void ToolbarButton::repaint() {
    // The toolbar returns null when it has no widget for the action.
    if (QWidget* widget = toolbar_->widgetForAction(action_)) widget->repaint();
}

void ToolbarButton::setNote(const Text& note) {
    action_->setToolTip(toQt(note));
}

bool ToolbarToggle::isPressed() const {
    return action_->isChecked();
}

void ToolbarToggle::setPressed(bool pressed) {
    // Setting the state from code emits toggled on a change, but not triggered.
    action_->setChecked(pressed);
}

void ToolbarToggle::setImage(int image) {
    // Numbers outside 1..ToolbarImageCount are ignored, so image() keeps the last accepted one, or
    // 0 before the first.
    if (image < 1 || image > ToolbarImageCount) return;
    image_ = image;
    action_->setIcon(toolbarImage(image));
}

int ToolbarToggle::image() const {
    return image_;
}

}  // namespace tornelle
