// What a desktop's platform theme would hand the program, read from the
// environment: TORNELLE_FIT_FONT_POINTS (the desktop font's size in points)
// and TORNELLE_FIT_PALETTE=dark. Applied after the QApplication exists and
// before any window, as a theme's font and palette are.
#pragma once

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace tornelle::test {

inline QPalette darkPalette() {
    QPalette p;
    const QColor window(0x2a, 0x2a, 0x2a), base(0x1e, 0x1e, 0x1e), text(0xe8, 0xe8, 0xe8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x3a, 0x6e, 0xa5));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

inline bool darkSetting() {
    return qgetenv("TORNELLE_FIT_PALETTE") == "dark";
}

// The desktop font's size that the setting asks for; 0 when it asks none.
inline int fontPointsSetting() {
    bool ok = false;
    const int points = qEnvironmentVariableIntValue("TORNELLE_FIT_FONT_POINTS", &ok);
    return ok && points > 0 ? points : 0;
}

inline void applyDesktopSetting() {
    if (const int points = fontPointsSetting()) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    if (darkSetting()) QApplication::setPalette(darkPalette());
}

}  // namespace tornelle::test
