#include "fit/text_fit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace tornelle::test {
namespace {

// The ink of one line of text, in a box whose origin is the start of the
// baseline, and the line's ascent and descent as a layout gives them (the
// fallback fonts of its characters included).
struct InkLine {
    QRectF ink;
    qreal ascent = 0, descent = 0, width = 0;
};

InkLine layOut(const QFont& font, const QString& text) {
    InkLine result;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return result;
    result.ascent = line.ascent();
    result.descent = line.descent();
    result.width = line.naturalTextWidth();
    // The glyphs' own ink (fallback fonts included), from the baseline: their
    // outlines, exact at any scale, where font metrics round to pixels.
    QPainterPath outlines;
    outlines.addText(0, 0, font, text);
    result.ink = outlines.boundingRect();
    return result;
}

// The device pixels that a rectangle of logical coordinates touches.
QRect devicePixels(const QRectF& r, qreal ratio) {
    const int left = static_cast<int>(std::floor(r.left() * ratio + 1e-6));
    const int top = static_cast<int>(std::floor(r.top() * ratio + 1e-6));
    const int right = static_cast<int>(std::ceil(r.right() * ratio - 1e-6));
    const int bottom = static_cast<int>(std::ceil(r.bottom() * ratio - 1e-6));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The ink of a text that QPainter::drawText places in `box` with the given
// alignment (what QStyle::drawItemText and the item views do): the line's
// full height centred.
QRectF inkInBox(const QFont& font, const QString& text, const QRect& box, Qt::Alignment align) {
    const InkLine line = layOut(font, text);
    if (line.ink.isEmpty()) return QRectF();
    qreal x = box.left();
    if (align & Qt::AlignRight) x = box.left() + box.width() - line.width;
    if (align & Qt::AlignHCenter) x = box.left() + (box.width() - line.width) / 2;
    const qreal height = line.ascent + line.descent;
    qreal top = box.top();
    if (align & Qt::AlignVCenter) top = box.top() + (box.height() - height) / 2;
    if (align & Qt::AlignBottom) top = box.top() + box.height() - height;
    return line.ink.translated(x, top + line.ascent);
}

// `across`: the text must also fit across; a sample longer than its box is
// scrolled or cut at the side by design, and is checked from top to bottom
// only.
void check(std::vector<Cut>& cuts, QWidget* w, const QString& text, const QRectF& ink,
           const QRect& room, bool across = true) {
    if (ink.isEmpty()) return;
    // Compared in the device's pixels: at a scale factor the glyphs have
    // finer room than whole logical pixels.
    const qreal ratio = w->devicePixelRatioF();
    const QRect inkPixels = devicePixels(ink, ratio);
    const QRect roomPixels = devicePixels(QRectF(room), ratio);
    const bool fits =
        across ? roomPixels.contains(inkPixels)
               : inkPixels.top() >= roomPixels.top() && inkPixels.bottom() <= roomPixels.bottom();
    if (!fits) cuts.push_back({w->objectName(), text, inkPixels, roomPixels});
}

// QLineEdit centres the primary font's height in its text rectangle, and
// clips to the contents rectangle less the text margins.
void checkLineEdit(std::vector<Cut>& cuts, QLineEdit* edit, const QStringList& samples) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // The text is placed by the margins as set; negative ones move it into
    // the frame's rows, which still count as outside.
    const QMargins margins = edit->textMargins();
    const QRect room = contents.marginsRemoved(margins);
    const QRect inside = contents.marginsRemoved(
        QMargins(std::max(0, margins.left()), std::max(0, margins.top()),
                 std::max(0, margins.right()), std::max(0, margins.bottom())));
    constexpr int HorizontalMargin = 2;  // QLineEdit's own, around the text
    const QFontMetrics fm(edit->font());
    QStringList texts = samples;
    texts.prepend(edit->text());
    for (const QString& text : texts) {
        const int height = std::max(fm.boundingRect(text).height(), fm.height());
        const int top = room.y() + (room.height() - height + 1) / 2;
        const InkLine line = layOut(edit->font(), text);
        if (line.ink.isEmpty()) continue;
        const QRectF ink = line.ink.translated(room.x() + HorizontalMargin, top + fm.ascent());
        check(cuts, edit, text, ink, inside.adjusted(HorizontalMargin, 0, -HorizontalMargin, 0),
              &text == &texts.first());
    }
}

void checkPushButton(std::vector<Cut>& cuts, QPushButton* button) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    check(cuts, button, button->text(),
          inkInBox(button->font(), button->text(), room, Qt::AlignCenter), room);
}

void checkLabel(std::vector<Cut>& cuts, QLabel* label) {
    if (label->text().isEmpty()) return;
    QRect room = label->contentsRect();
    const int m = label->margin();
    room.adjust(m, m, -m, -m);
    if (label->wordWrap()) {
        // A message that the label breaks: its lines, whole inside it.
        const int flags = static_cast<int>(label->alignment()) | Qt::TextWordWrap;
        const QRect lines = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
        check(cuts, label, label->text(), QRectF(lines), room);
        return;
    }
    if (label->text().contains(QLatin1Char('\n'))) {
        // A message of several lines: the ink of each, where the label
        // draws it in the block of its lines.
        const QFontMetrics fm(label->font());
        const Qt::Alignment align = label->alignment();
        const QRect block = fm.boundingRect(room, static_cast<int>(align), label->text());
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QRect box(room.left(), block.top() + i * fm.lineSpacing(), room.width(),
                            fm.height());
            const Qt::Alignment across = (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            check(cuts, label, lines[i], inkInBox(label->font(), lines[i], box, across), room);
        }
        return;
    }
    // QLabel indents its text from the aligned edge; with no indent set, a
    // framed label indents by half an "x".
    int indent = label->indent();
    if (indent < 0) {
        indent = label->frameWidth() > 0
                     ? QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2
                     : 0;
    }
    QRect box = room;
    const Qt::Alignment align = label->alignment();
    if (align & Qt::AlignLeft) box.setLeft(box.left() + indent);
    if (align & Qt::AlignRight) box.setRight(box.right() - indent);
    if (align & Qt::AlignTop) box.setTop(box.top() + indent);
    if (align & Qt::AlignBottom) box.setBottom(box.bottom() - indent);
    check(cuts, label, label->text(), inkInBox(label->font(), label->text(), box, align), room);
}

void checkGroupBox(std::vector<Cut>& cuts, QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.rect = box->rect();
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QRectF ink = inkInBox(box->font(), box->title(), label, Qt::AlignCenter);
    check(cuts, box, box->title(), ink, label.intersected(box->rect()));
}

// Each row of a list view, where it would show when scrolled to, its text
// where the item delegate draws it (the row less the focus frame's margin
// at the sides); `owner` names it. Rows from `samples` on hold samples,
// which may be wider than the list.
void checkRows(std::vector<Cut>& cuts, QWidget* owner, QListView* view, int samples) {
    view->doItemsLayout();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect viewport = view->viewport()->rect();
    const QAbstractItemModel* model = view->model();
    for (int i = 0; i < model->rowCount(view->rootIndex()); ++i) {
        const QModelIndex index = model->index(i, view->modelColumn(), view->rootIndex());
        QRect row = view->visualRect(index);
        if (row.isEmpty()) continue;
        row.moveTop(0);
        const QRect room = row.adjusted(margin, 0, -margin, 0)
                               .intersected(QRect(0, 0, viewport.width(), viewport.height()));
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRectF ink = inkInBox(view->font(), text, row.adjusted(margin, 0, -margin, 0),
                                    Qt::AlignLeft | Qt::AlignVCenter);
        check(cuts, owner, text, ink, room, i < samples);
    }
}

// Every entry in the closed box's field and in the open drop-down list; an
// editable box shows them in its line edit.
void checkComboBox(std::vector<Cut>& cuts, QComboBox* combo, const QStringList& samples) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    if (combo->isEditable()) {
        checkLineEdit(cuts, combo->lineEdit(), entries + samples);
    } else {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        option.editable = false;
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        const QRect room = field.adjusted(1, 0, -1, 0);
        for (const QString& text : entries) {
            check(cuts, combo, text,
                  inkInBox(combo->font(), text, room, Qt::AlignLeft | Qt::AlignVCenter), room);
        }
    }
    combo->showPopup();
    if (auto* view = qobject_cast<QListView*>(combo->view()))
        checkRows(cuts, combo, view, combo->count());
    combo->hidePopup();
}

void checkList(std::vector<Cut>& cuts, QListWidget* list, const QStringList& samples) {
    const int added = list->count();
    for (const QString& s : samples) list->addItem(s);
    checkRows(cuts, list, list, added);
    while (list->count() > added) delete list->takeItem(list->count() - 1);
}

// A multi-line box shows at least its first line whole: the line's height
// from the top of the text, inside the viewport.
void checkPlainText(std::vector<Cut>& cuts, QPlainTextEdit* edit, const QString& sample) {
    const QString before = edit->toPlainText();
    const QSignalBlocker quiet(edit);
    edit->setPlainText(sample);
    const QRect line = edit->cursorRect(QTextCursor(edit->document()));
    check(cuts, edit, sample, QRect(line.left(), line.top(), 1, line.height()),
          edit->viewport()->rect());
    edit->setPlainText(before);
}

// Toolbar buttons: shown in the toolbar itself (not behind its extension
// button), and the text under the icon inside the button's label area.
void checkToolBar(std::vector<Cut>& cuts, QToolBar* toolbar) {
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator()) continue;
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
        if (!button) continue;
        if (!button->isVisible() || !toolbar->rect().contains(button->geometry())) {
            cuts.push_back(
                {action->objectName(), action->text(), button->geometry(), toolbar->rect()});
            continue;
        }
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.rect = button->rect();
        const int frame =
            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        const QRect label = button->rect().adjusted(frame, frame, -frame, -frame);
        const int icon = button->iconSize().height();
        const QRect room = label.adjusted(0, icon + 4 - 1, 0, -1);
        check(cuts, button, action->text(),
              inkInBox(button->font(), action->text(), room, Qt::AlignCenter), room);
    }
}

}  // namespace

std::vector<Cut> cutTexts(QWidget* window, const QStringList& samples) {
    std::vector<Cut> cuts;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;  // with its box
            checkLineEdit(cuts, edit, samples);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            checkPushButton(cuts, button);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            checkLabel(cuts, label);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            checkGroupBox(cuts, box);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            checkComboBox(cuts, combo, samples);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            checkList(cuts, list, samples);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            for (const QString& s : samples) checkPlainText(cuts, plain, s);
        } else if (auto* toolbar = qobject_cast<QToolBar*>(w)) {
            checkToolBar(cuts, toolbar);
        }
    }
    return cuts;
}

QString describe(const std::vector<Cut>& cuts) {
    QString out;
    for (const Cut& c : cuts) {
        out += QStringLiteral("%1 \"%2\": ink (%3,%4 %5x%6) outside (%7,%8 %9x%10)\n")
                   .arg(c.control, c.text)
                   .arg(c.ink.x())
                   .arg(c.ink.y())
                   .arg(c.ink.width())
                   .arg(c.ink.height())
                   .arg(c.room.x())
                   .arg(c.room.y())
                   .arg(c.room.width())
                   .arg(c.room.height());
    }
    return out;
}

}  // namespace tornelle::test
