/*
 * Replaces Qt's accessible interface for combo boxes with one that reports the box's own name and
 * offers the shown entry as value and read-only text. Once the factory is installed, Qt calls it
 * when an accessible interface is needed for an object. Value and text calls read the widget
 * afresh through one helper, so no copy can go stale. Selection and cursor calls are answered with
 * neutral results.
 */
#include "ui/accessible_combo.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace tornelle {
namespace {

// Also a read-only text: the entry the box shows, which is what a screen
// reader on Linux reads as a combo box's value (the AT-SPI bridge carries
// no value text of its own).
class NamedComboBox final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit NamedComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
        // Names the signal that the base class reports as controlling this widget.
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast must come before the conversion to void*: with two base classes the text part
        // lies at its own address, and a plain this would point to the wrong one.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                // Without an accessible name of its own, the box keeps the name Qt would give it.
                if (!combo()->accessibleName().isEmpty()) return combo()->accessibleName();
                return QAccessibleWidget::text(t);
            case QAccessible::Value:
                return shown();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    // The drop-down list and, when editable, the edit field, as Qt's own
    // interface gives them.
    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    // Must mirror child(): the list's view is 0, the edit field 1, and anything else -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == combo()->view()) return 0;
        if (combo()->lineEdit() && child->object() == combo()->lineEdit()) return 1;
        return -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        // Both actions open the list; choosing an entry is left to the list's own interface.
        if (action == showMenuAction() || action == pressAction()) combo()->showPopup();
    }

    // The text interface over the shown entry, without selection or cursor.
    QString text(int startOffset, int endOffset) const override {
        const QString all = shown();
        // Offsets are clamped, so out-of-range requests give a shorter or empty text, and a
        // negative end means up to the end. For "ID", (1, -1) gives "D", and (5, 9) becomes (2,
        // 2), which is empty.
        const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        const int end = endOffset < 0 ? static_cast<int>(all.size())
                                      : std::clamp(endOffset, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return {};
    }

  private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString shown() const {
        return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    }
};

QAccessibleInterface* namedComboFactory(const QString& className, QObject* object) {
    // Qt tries the class names up the inheritance chain, so subclasses of QComboBox arrive here
    // too. Null lets Qt look further for other objects; a returned interface is owned by Qt's
    // accessibility cache.
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new NamedComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

}  // namespace

void useNamedComboBoxes() {
    // The static's initializer runs on the first call only, so repeated calls install nothing
    // more.
    static const bool installed = [] {
        QAccessible::installFactory(namedComboFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace tornelle
