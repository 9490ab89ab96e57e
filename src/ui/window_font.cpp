#include "ui/window_font.h"

#include <QStringList>

namespace tornelle {

QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("sans-serif")});
    // Noto's line is 1.45 em high; at 11 px it is 16 px, the height of a
    // field's text area.
    font.setPixelSize(11);
    return font;
}

}  // namespace tornelle
