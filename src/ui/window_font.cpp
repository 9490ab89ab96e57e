#include "ui/window_font.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>

namespace tornelle {

WindowScale desktopScale() {
    const QFont desktop = QGuiApplication::font();
    double points = desktop.pointSizeF();
    if (points <= 0 && desktop.pixelSize() > 0) {  // a theme may give the size in pixels
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        points = desktop.pixelSize() * 72.0 / dpi;
    }
    return windowScaleFor(points);
}

QFont windowFont(const WindowScale& scale) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("sans-serif")});
    // Noto's line is 1.45 em high; at 11 px it is 16 px, the height of a
    // field's text area.
    font.setPixelSize(static_cast<int>(std::lround(11 * scale.factor)));
    return font;
}

}  // namespace tornelle
