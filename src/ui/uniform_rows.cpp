#include "ui/uniform_rows.h"

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QStyle>
#include <algorithm>

#include "ui/shared_rows.h"

namespace tornelle {
namespace {

// Latin with descenders and accented capitals, and Japanese: a row holding
// them is as tall as the list's font and its Japanese fallback make any row.
constexpr char16_t TallestRowSample[] = u"ÅÉgjpqy_|あ漢";

// About a millisecond of measuring between two events of the window.
constexpr int RowsPerBatch = 32;

}  // namespace

UniformRowDelegate::UniformRowDelegate(QListView* list)
    : QStyledItemDelegate(list), list_(list), viewport_(list->viewport()), model_(list->model()) {
    list_->setUniformItemSizes(true);
    list_->setItemDelegate(this);
    list_->installEventFilter(this);
    viewport_->installEventFilter(this);
    measuring_.setInterval(0);
    connect(&measuring_, &QTimer::timeout, this, [this] { measureBatch(); });

    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { insert(first, last); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { remove(first, last); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                forget(topLeft.row(), bottomRight.row());
            });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { forgetAll(); });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { forgetAll(); });
    connect(model_, &QAbstractItemModel::rowsMoved, this, [this] { forgetAll(); });
    forgetAll();
}

QSize UniformRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    option_ = option;
    haveOption_ = true;
    if (rowHeight_ < 0) {
        // What QStyledItemDelegate gives a row with the sample as its text.
        QStyleOptionViewItem sample = option;
        initStyleOption(&sample, index);
        sample.features |= QStyleOptionViewItem::HasDisplay;
        sample.text = QString::fromUtf16(TallestRowSample);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        // Some fonts' accents reach above their line: the row holds them too.
        rowHeight_ = std::max(
            style->sizeFromContents(QStyle::CT_ItemViewItem, &sample, QSize(), option.widget)
                .height(),
            inkRowHeight(sample.font, sample.text));
    }
    return {widest_, rowHeight_};
}

bool UniformRowDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The view also gives a delegate the events of its editors.
    if (watched != list_ && watched != viewport_)
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            rowHeight_ = -1;
            forgetAll();
            emit sizeHintChanged(QModelIndex());
            break;
        case QEvent::Paint:
            if (watched == viewport_) {
                painted_ = true;
                scheduleMeasuring();
            }
            break;
        default:
            break;
    }
    return false;
}

void UniformRowDelegate::forgetAll() {
    widths_.assign(static_cast<std::size_t>(std::max(model_->rowCount(), 0)), -1);
    scheduleMeasuring();
}

void UniformRowDelegate::forget(int first, int last) {
    for (int row = std::max(first, 0); row <= last && row < static_cast<int>(widths_.size()); ++row)
        widths_[static_cast<std::size_t>(row)] = -1;
    scheduleMeasuring();
}

void UniformRowDelegate::insert(int first, int last) {
    widths_.insert(widths_.begin() + first, static_cast<std::size_t>(last - first + 1), -1);
    scheduleMeasuring();
}

void UniformRowDelegate::remove(int first, int last) {
    widths_.erase(widths_.begin() + first, widths_.begin() + last + 1);
    showWidest();
}

// Measuring waits for the list's first paint: its window is on the screen
// by then, and the view has handed over the options it measures rows with.
void UniformRowDelegate::scheduleMeasuring() {
    if (!painted_ || measuring_.isActive()) return;
    if (std::find(widths_.begin(), widths_.end(), -1) != widths_.end()) measuring_.start();
}

void UniformRowDelegate::measureBatch() {
    if (!haveOption_) {
        measuring_.stop();
        return;
    }
    int measured = 0;
    auto row = widths_.begin();
    while (measured < RowsPerBatch && (row = std::find(row, widths_.end(), -1)) != widths_.end()) {
        const QModelIndex index = model_->index(static_cast<int>(row - widths_.begin()),
                                                list_->modelColumn(), list_->rootIndex());
        *row = QStyledItemDelegate::sizeHint(option_, index).width();
        ++measured;
    }
    if (row == widths_.end()) measuring_.stop();
    showWidest();
}

void UniformRowDelegate::showWidest() {
    const int widest =
        widths_.empty() ? 0 : std::max(0, *std::max_element(widths_.begin(), widths_.end()));
    if (widest == widest_) return;
    widest_ = widest;
    emit sizeHintChanged(QModelIndex());  // the view lays its rows out again
}

}  // namespace tornelle
