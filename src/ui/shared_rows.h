// Rows for a short list of fixed entries that must all show at once: the
// entries share the list's inner height when their usual rows would not
// fit it, each row still as tall as its glyphs' ink needs.
#pragma once

#include <QStyledItemDelegate>

class QFont;
class QListView;
class QString;

namespace tornelle {

// The height a row needs for `text`'s ink (fallback fonts included) when
// the delegate centres the font's line in it; at most the line's height
// when the ink stays within the line.
int inkRowHeight(const QFont& font, const QString& text);

class SharedRowsDelegate final : public QStyledItemDelegate {
  public:
    // Becomes the delegate of `list`.
    explicit SharedRowsDelegate(QListView* list);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    QListView* list_;
};

}  // namespace tornelle
