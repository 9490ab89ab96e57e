#include "ui/shared_rows.h"

#include <QFontMetricsF>
#include <QListView>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tornelle {

SharedRowsDelegate::SharedRowsDelegate(QListView* list) : QStyledItemDelegate(list), list_(list) {
    list_->setItemDelegate(this);
}

QSize SharedRowsDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int rows = index.model()->rowCount(index.parent());
    if (rows <= 0) return size;
    const int share = list_->contentsRect().height() / rows;
    if (share >= size.height()) return size;
    size.setHeight(
        std::max(share, inkRowHeight(option.font, index.data(Qt::DisplayRole).toString())));
    return size;
}

int inkRowHeight(const QFont& font, const QString& text) {
    // The delegate centres the font's line in the row, and the row must
    // hold the ink above and below the middle of the line.
    const QFontMetricsF metrics(font);
    QPainterPath outlines;  // the glyphs' own ink, fallback fonts included
    outlines.addText(0, 0, font, text);
    const QRectF ink = outlines.boundingRect();
    const qreal line = metrics.height();
    const qreal inkTop = metrics.ascent() + ink.top();
    const qreal inkBottom = metrics.ascent() + ink.bottom();
    return static_cast<int>(std::ceil(std::max(line - 2 * inkTop, 2 * inkBottom - line)));
}

}  // namespace tornelle
