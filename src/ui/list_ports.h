// The list ports over QListWidget and QComboBox.
#pragma once

#include <QComboBox>
#include <QListWidget>

#include "core/ports.h"

namespace tornelle {

// An unsorted single-selection list.
class WidgetListBox final : public ListBox {
  public:
    explicit WidgetListBox(QListWidget* list);
    int count() const override;
    Text text(int index) const override;
    void setText(int index, const Text& text) override;
    void add(const Text& text) override;
    void insert(int index, const Text& text) override;
    void remove(int index) override;
    void clear() override;
    int selected() const override;
    void select(int index) override;
    void repaint() override;

  private:
    QListWidget* list_;
};

// A drop-down list; editable or not as the combo box is. Changing the entries
// never changes the text in the box: only selecting an entry does.
class WidgetComboList final : public ComboList {
  public:
    explicit WidgetComboList(QComboBox* combo);
    Text text() const override;
    void setText(const Text& text) override;
    int count() const override;
    Text item(int index) const override;
    void add(const Text& text) override;
    void insert(int index, const Text& text) override;
    void remove(int index) override;
    void clear() override;
    int selected() const override;
    void select(int index) override;

  private:
    // Runs a change of the entries, then puts the box's text back.
    template <typename F>
    void keepingText(F&& change);
    QComboBox* combo_;
};

// The regular, non-hidden files of one folder, in the file module's order.
class FolderFileList final : public FileList {
  public:
    explicit FolderFileList(QListWidget* list);
    [[nodiscard]] FileStatus setFolder(const Text& folder) override;
    // Reads the folder again; the selected name stays selected if it is
    // still there.
    void refresh() override;
    int count() const override;
    Text text(int index) const override;
    int selected() const override;
    void select(int index) override;

  private:
    void show(const std::vector<Text>& names);
    QListWidget* list_;
    WidgetListBox rows_;
    Text folder_;
};

}  // namespace tornelle
