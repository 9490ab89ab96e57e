// Rows of one height for a list box, so that laying the list out measures
// none of its entries.
#pragma once

#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTimer>
#include <vector>

class QAbstractItemModel;
class QListView;

namespace tornelle {

// Becomes the delegate of `list` and gives every row the height the style
// gives a row holding Latin and Japanese text, or more where the glyphs' ink
// reaches beyond the font's line: the tallest row such a list has, so that
// no entry is cut. Only the widest entry is still measured, for
// the horizontal scroll bar: a batch of rows at a time once the list has
// been painted, and each row again when it is added or changed, so that a
// full list does not hold up the first show of its window.
class UniformRowDelegate final : public QStyledItemDelegate {
  public:
    explicit UniformRowDelegate(QListView* list);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void forgetAll();
    void forget(int first, int last);  // rows first..last need measuring
    void insert(int first, int last);
    void remove(int first, int last);
    void measureBatch();
    void scheduleMeasuring();
    void showWidest();

    // The list and its parts, kept from the start: a list being destroyed
    // still signals the clearing of its model.
    QListView* list_;
    QObject* viewport_;
    QAbstractItemModel* model_;
    // Kept from the view's last call, to measure rows as the view would.
    mutable QStyleOptionViewItem option_;
    mutable bool haveOption_ = false;
    mutable int rowHeight_ = -1;  // -1: not known for the current font
    std::vector<int> widths_;     // per row; -1: not measured yet
    int widest_ = 0;
    bool painted_ = false;
    QTimer measuring_;
};

}  // namespace tornelle
