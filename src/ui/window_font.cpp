#include "ui/window_font.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>

namespace tornelle {

WindowScale desktopScale() {
    const QFont desktop = QGuiApplication::font();
    const QScreen* screen = QGuiApplication::primaryScreen();
    double points = desktop.pointSizeF();
    if (points <= 0 && desktop.pixelSize() > 0) {  // a theme may give the size in pixels
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        points = desktop.pixelSize() * 72.0 / dpi;
    }
    const WindowScale wanted = windowScaleFor(points);
    if (!screen) return wanted;
    // A large font on a small screen (16 point on 1366 x 768) would put the
    // filter row and the dictionary panel below the screen's edge.
    const QRect area = screen->availableGeometry();
    return fittedToScreen(wanted, area.width(), area.height());
}

QFont windowFont(const WindowScale& scale) {
    QFont font;
#ifdef Q_OS_WIN
    // Windows' own Japanese interface fonts, the newest first; MS UI Gothic
    // is on every Japanese Windows. Their lines are at most 1.35 em high:
    // at 12 px (9 pt at 96 dpi, Windows' size for them) 16 px, the height
    // of a field's text area.
    font.setFamilies({QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo UI"),
                      QStringLiteral("MS UI Gothic")});
    font.setPixelSize(static_cast<int>(std::lround(12 * scale.factor)));
#else
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("sans-serif")});
    // Noto's line is 1.45 em high; at 11 px it is 16 px, the height of a
    // field's text area.
    font.setPixelSize(static_cast<int>(std::lround(11 * scale.factor)));
#endif
    return font;
}

}  // namespace tornelle
