#include "ui/field_edges.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace tornelle {
namespace {

constexpr double LeastContrast = 3.0;

double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double t) {
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                            static_cast<float>(mix(from.greenF(), to.greenF())),
                            static_cast<float>(mix(from.blueF(), to.blueF())));
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor edgeColour(const QColor& own, const QColor& window, const QColor& text) {
    for (int step = 0; step <= 20; ++step) {
        const QColor c = mixed(own, text, step / 20.0);
        if (contrastRatio(c, window) >= LeastContrast) return c;
    }
    return text;
}

void FieldEdgeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A line edit's panel holds its frame, but not inside a combo or spin
    // box, which draw their own.
    const bool lineEdit = element == PE_PanelLineEdit;
    if (lineEdit) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const QWidget* holder = widget ? widget->parentWidget() : nullptr;
        if (!frame || frame->lineWidth <= 0 || qobject_cast<const QComboBox*>(holder) ||
            qobject_cast<const QAbstractSpinBox*>(holder))
            return;
    } else if (element != PE_Frame) {
        return;
    }
    // Fusion's own edges: a shade darker than the window, the frame of a
    // multi-line box or a list a touch lighter than a line edit's; a line
    // edit with the focus in its highlight, darkened.
    const QPalette& palette = option->palette;
    const QColor window = palette.color(QPalette::Window);
    QColor own = window.darker(140);
    if (!lineEdit) own = own.lighter(108);
    if (lineEdit && (option->state & State_HasFocus))
        own = palette.color(QPalette::Highlight).darker(125);
    // Drawn again even where Fusion's own colour would do: the platform's
    // palette may give Fusion another highlight than the one reckoned here.
    const QColor edge = edgeColour(own, window, palette.color(QPalette::WindowText));
    // The four sides as filled strips a pixel wide, not antialiased, so that
    // at a fractional scale each still has a whole pixel of the colour; a
    // line edit keeps Fusion's rounded corners.
    const QRectF r(option->rect);
    const double corner = lineEdit ? 2.0 : 0.0;
    const double across = r.width() - 2 * corner, down = r.height() - 2 * corner;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRectF(r.x() + corner, r.y(), across, 1.0), edge);
    painter->fillRect(QRectF(r.x() + corner, r.y() + r.height() - 1.0, across, 1.0), edge);
    painter->fillRect(QRectF(r.x(), r.y() + corner, 1.0, down), edge);
    painter->fillRect(QRectF(r.x() + r.width() - 1.0, r.y() + corner, 1.0, down), edge);
    painter->restore();
}

}  // namespace tornelle
