// The style's images that the program reads itself paint as Qt's own: the
// window, its toolbar narrowed so that the extension arrow shows, and a
// group box, pixel for pixel against the plain style reading its files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "ui/field_edges.h"
#include "ui/form1_window.h"

namespace tornelle::test {
namespace {

struct Pictures {
    QImage window, narrowToolbar;
};

Pictures paintWindow() {
    Form1Window window;
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    Pictures pictures;
    pictures.window = window.grab().toImage();
    auto* toolbar = window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    EXPECT_NE(toolbar, nullptr);
    if (!toolbar) return pictures;
    toolbar->resize(120, toolbar->height());
    auto* arrow = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(arrow && arrow->isVisible()) << "the toolbar does not overflow";
    pictures.narrowToolbar = toolbar->grab().toImage();
    return pictures;
}

TEST(StyleImages, PaintAsThePlainStyleReadingItsFiles) {
    const Pictures ready = paintWindow();  // the first window gives the style its images
    // The boxes' edges drawn alike on both.
    QApplication::setStyle(new FieldEdgeStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPixmapCache::clear();
    const Pictures plain = paintWindow();
    ASSERT_FALSE(ready.window.isNull());
    EXPECT_EQ(ready.window, plain.window);
    EXPECT_EQ(ready.narrowToolbar, plain.narrowToolbar);
}

}  // namespace
}  // namespace tornelle::test
