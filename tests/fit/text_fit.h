// Whether a control's text is drawn whole: the ink of its glyphs (the
// font's real extents, from QFontMetrics / QTextLayout), placed as the
// control places its text, must lie inside the rectangle the control draws
// text into (its content rectangle, the style's sub-rectangle for buttons
// and combo boxes, the row for list entries).
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace tornelle::test {

struct Cut {
    QString control;  // object name
    QString text;
    QRect ink;   // the device pixels of the glyphs' ink, from the control's corner
    QRect room;  // the device pixels the control draws text into
};

// Every cut text of the window and its children, each control checked with
// its own text and with the extra samples given for line edits, combo boxes
// and lists (what the user types or the program fills in).
std::vector<Cut> cutTexts(QWidget* window, const QStringList& samples);

QString describe(const std::vector<Cut>& cuts);

}  // namespace tornelle::test
