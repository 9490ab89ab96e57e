// The edges of the boxes one types or picks in (line edits, the multi-line
// boxes, the lists), drawn so that they stand out from the window by at
// least 3 : 1, as WCAG asks of a control's edge. Fusion draws them a shade
// darker than the window: about 2 : 1 on its light grey and nearly nothing
// on a dark palette, where the nine fields run into one block.
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace tornelle {

// WCAG's contrast ratio of two colours, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// `own` when it stands out from `window` by 3 : 1, else the first colour on
// the way from `own` to `text` that does (`text` itself at worst).
QColor edgeColour(const QColor& own, const QColor& window, const QColor& text);

// Fusion, with each box's straight edges drawn again in edgeColour() of
// Fusion's own colour for them (the focus's highlighted edge included).
class FieldEdgeStyle final : public QProxyStyle {
  public:
    explicit FieldEdgeStyle(QStyle* fusion) : QProxyStyle(fusion) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

}  // namespace tornelle
