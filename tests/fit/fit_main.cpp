// The text-fit tests run once per setting, each in its own process, since
// the font's resolution and the scale factor are fixed when the application
// starts. Besides Qt's own variables (LANG, QT_SCALE_FACTOR, QT_FONT_DPI)
// a setting may ask for what a desktop's platform theme would hand the
// program: TORNELLE_FIT_FONT_POINTS, the desktop font's size in points,
// and TORNELLE_FIT_PALETTE=dark, a dark palette.
#include <gtest/gtest.h>

#include <QApplication>

#include "fit/settings.h"
#include "ui/window_style.h"

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tornelle::useWindowStyle();
    tornelle::test::applyDesktopSetting();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
