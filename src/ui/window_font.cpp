#include "ui/window_font.h"

#include <QStringList>

namespace tornelle {

QFont windowFont() {
    QFont font;
#ifdef Q_OS_WIN
    // Windows' own Japanese interface fonts, the newest first; MS UI Gothic
    // is on every Japanese Windows. Their lines are at most 1.35 em high:
    // at 12 px (9 pt at 96 dpi, Windows' size for them) 16 px, the height
    // of a field's text area.
    font.setFamilies({QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo UI"),
                      QStringLiteral("MS UI Gothic")});
    font.setPixelSize(12);
#else
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("sans-serif")});
    // Noto's line is 1.45 em high; at 11 px it is 16 px, the height of a
    // field's text area.
    font.setPixelSize(11);
#endif
    return font;
}

}  // namespace tornelle
