/*
 * Switches the application to Fusion on Windows and does nothing elsewhere.
 */
#include "ui/window_style.h"

#include <QApplication>
#include <QString>

namespace tornelle {

void useWindowStyle() {
#ifdef Q_OS_WIN
    QApplication::setStyle(QStringLiteral("Fusion"));
#endif
}

}  // namespace tornelle
