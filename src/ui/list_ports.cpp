/*
 * Adapts QListWidget and QComboBox to the program's list ports, with entries addressed by index
 * and -1 standing for no selection. Much of the code undoes what Qt does by itself: an event
 * filter restores a list choice that the mouse cleared, and the combo port puts back text or an
 * empty selection after its entries change. FolderFileList reads file names from the file module
 * and shows them through a WidgetListBox over the same widget.
 */
#include "ui/list_ports.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "core/file_io.h"
#include "ui/qt_text.h"

namespace tornelle {
namespace {

// Qt lets the mouse clear a single selection: pressed beside the entries,
// or pressed on the chosen entry and released beside them. A list box keeps
// its chosen entry until another one is chosen, so after the view has
// handled such an event the entry is chosen again.
class KeepChoiceBesideEntries final : public QObject {
  public:
    explicit KeepChoiceBesideEntries(QListWidget* list) : QObject(list), list_(list) {}

    // Takes over delivery of a mouse event that hits no entry: it notes the chosen row, lets the
    // view handle the event through a nested sendEvent, then repairs the selection. That nested
    // call passes through this filter again, and handling_ lets it through instead of recursing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (handling_ || !isMouseButtonOrMove(event->type())) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (list_->itemAt(mouse->position().toPoint())) return false;
        // Must be read before the view sees the event, since afterwards the choice may be gone.
        // With row 2 chosen, a press below the last entry empties the selection and row 2 is
        // selected again.
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        const int row = chosen.isEmpty() ? -1 : list_->row(chosen.first());
        handling_ = true;
        QCoreApplication::sendEvent(watched, event);
        handling_ = false;
        event->accept();  // handled, parents included, by the call above
        if (row >= 0 && list_->selectedItems().isEmpty())
            list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        // The view has already had the event; returning false would deliver it a second time.
        return true;
    }

  private:
    static bool isMouseButtonOrMove(QEvent::Type type) {
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
               type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    }

    QListWidget* list_;
    bool handling_ = false;
};

}  // namespace

WidgetListBox::WidgetListBox(QListWidget* list) : list_(list) {
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
    // Mouse events of an item view arrive at its viewport, whose coordinates itemAt expects. The
    // filter is a child of the list and is deleted with it.
    list_->viewport()->installEventFilter(new KeepChoiceBesideEntries(list_));
}

int WidgetListBox::count() const {
    return list_->count();
}

// An index outside the list gives an empty text, because item() returns null there.
Text WidgetListBox::text(int index) const {
    const QListWidgetItem* item = list_->item(index);
    return item ? fromQt(item->text()) : Text();
}

void WidgetListBox::setText(int index, const Text& text) {
    if (QListWidgetItem* item = list_->item(index)) item->setText(toQt(text));
}

void WidgetListBox::add(const Text& text) {
    list_->addItem(toQt(text));
}

void WidgetListBox::insert(int index, const Text& text) {
    list_->insertItem(index, toQt(text));
}

void WidgetListBox::remove(int index) {
    // takeItem gives up ownership, so the entry must be deleted here. Outside the list it returns
    // null, and deleting null does nothing.
    delete list_->takeItem(index);
}

void WidgetListBox::clear() {
    list_->clear();
}

// Asks for the selection, not the current row, which Qt can keep after the selection is cleared.
int WidgetListBox::selected() const {
    const QList<QListWidgetItem*> items = list_->selectedItems();
    return items.isEmpty() ? -1 : list_->row(items.first());
}

void WidgetListBox::select(int index) {
    if (index >= 0 && index < list_->count()) {
        list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        list_->setCurrentRow(-1);
        list_->clearSelection();
    }
}

void WidgetListBox::repaint() {
    // Paints at once instead of waiting for the event loop, so a change shows even while the
    // caller keeps running.
    list_->viewport()->repaint();
}

WidgetComboList::WidgetComboList(QComboBox* combo) : combo_(combo) {
    // The program keeps the entries itself; Enter must not add one.
    combo_->setInsertPolicy(QComboBox::NoInsert);
}

// In an editable box the typed text is independent of the entries, so it is saved and restored
// when the change disturbed it. A box that is not editable shows its current entry, and there is
// nothing separate to restore.
template <typename F>
void WidgetComboList::keepingText(F&& change) {
    const QString shown = combo_->currentText();
    change();
    if (combo_->isEditable() && combo_->currentText() != shown) combo_->setEditText(shown);
}

Text WidgetComboList::text() const {
    return fromQt(combo_->currentText());
}

void WidgetComboList::setText(const Text& text) {
    if (combo_->isEditable()) {
        combo_->setEditText(toQt(text));
    } else {
        // Without an exact match findText returns -1, which leaves the box with no entry selected.
        combo_->setCurrentIndex(combo_->findText(toQt(text), Qt::MatchExactly));
    }
}

int WidgetComboList::count() const {
    return combo_->count();
}

Text WidgetComboList::item(int index) const {
    return fromQt(combo_->itemText(index));
}

void WidgetComboList::add(const Text& text) {
    keepingText([&] {
        // Adding to an empty list would select the new entry by itself.
        const bool wasEmpty = combo_->count() == 0;
        combo_->addItem(toQt(text));
        if (wasEmpty) combo_->setCurrentIndex(-1);
    });
}

// Qt moves the current index along with its entry: with entry 1 current, inserting at 0 makes it
// entry 2.
void WidgetComboList::insert(int index, const Text& text) {
    keepingText([&] {
        const bool wasEmpty = combo_->count() == 0;
        combo_->insertItem(index, toQt(text));
        if (wasEmpty) combo_->setCurrentIndex(-1);
    });
}

void WidgetComboList::remove(int index) {
    keepingText([&] {
        // Qt would select a neighbour of a removed current entry.
        const bool wasCurrent = index == combo_->currentIndex();
        combo_->removeItem(index);
        if (wasCurrent) combo_->setCurrentIndex(-1);
    });
}

void WidgetComboList::clear() {
    keepingText([&] { combo_->clear(); });
}

int WidgetComboList::selected() const {
    return combo_->currentIndex();
}

void WidgetComboList::select(int index) {
    if (index >= 0 && index < combo_->count()) {
        combo_->setCurrentIndex(index);
        // The index may already be current while the box shows typed text.
        if (combo_->isEditable()) combo_->setEditText(combo_->itemText(index));
    } else {
        // Only the selection is dropped here; text typed into an editable box stays, unlike in the
        // branch above, which overwrites it.
        keepingText([&] { combo_->setCurrentIndex(-1); });
    }
}

FolderFileList::FolderFileList(QListWidget* list) : list_(list), rows_(list) {}

// Clearing the list also loses the selection, so a caller that wants to keep it must note it
// beforehand, as refresh does.
void FolderFileList::show(const std::vector<Text>& names) {
    list_->clear();
    for (const Text& name : names) rows_.add(name);
}

// The folder is read before anything is changed, so on failure the previous folder and its rows
// remain in place.
FileStatus FolderFileList::setFolder(const Text& folder) {
    FileStatus listed = FileStatus::Ok;
    const std::vector<Text> names = listFiles(folder, &listed);
    if (listed != FileStatus::Ok) return listed;
    folder_ = folder;
    show(names);
    return FileStatus::Ok;
}

// Finds the selection again by name, because row numbers shift as files come and go: if a new file
// sorts before the chosen row 3, the name is now in row 4. When the name is gone, nothing is
// selected. Before the first successful setFolder there is no folder to read.
void FolderFileList::refresh() {
    if (folder_.empty()) return;
    const int sel = rows_.selected();
    const Text chosen = sel >= 0 ? rows_.text(sel) : Text();
    show(listFiles(folder_));
    if (sel < 0) return;
    for (int i = 0; i < rows_.count(); ++i) {
        if (rows_.text(i) == chosen) {
            rows_.select(i);
            return;
        }
    }
}

int FolderFileList::count() const {
    return rows_.count();
}

Text FolderFileList::text(int index) const {
    return rows_.text(index);
}

int FolderFileList::selected() const {
    return rows_.selected();
}

void FolderFileList::select(int index) {
    rows_.select(index);
}

}  // namespace tornelle
