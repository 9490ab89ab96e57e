// A desktop font above 9 point scales both windows as a whole by its size
// / 9; at 9 point or below they keep the design's places. Rounding rule:
// every length of the design in twips is multiplied by the scale and
// rounded to a whole twip, then to the nearest pixel as at scale 1; so each
// left, top, width and height lies within a pixel of the 9-point one times
// the scale, the places that the re-layout counts from the window's edges
// included.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>

#include "started_form.h"
#include "ui/form2.h"

namespace tornelle::test {
namespace {

constexpr double Scale = 13.0 / 9.0;

// The application's font as a platform theme sets it, for one test.
class DesktopFont {
  public:
    explicit DesktopFont(int points) : before_(QApplication::font()) {
        QFont font = before_;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(before_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

  private:
    QFont before_;
};

// Every named control with its place in its parent; the toolbar's buttons
// size themselves to their image and text.
std::map<QString, QRect> places(const QWidget* window) {
    std::map<QString, QRect> out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
            qobject_cast<const QToolButton*>(w))
            continue;
        out[name] = w->geometry();
    }
    return out;
}

void expectScaled(const std::map<QString, QRect>& design, const std::map<QString, QRect>& scaled,
                  double scale) {
    ASSERT_EQ(design.size(), scaled.size());
    for (const auto& [name, d] : design) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(scaled.count(name), 1u);
        const QRect s = scaled.at(name);
        EXPECT_NEAR(s.left(), d.left() * scale, 1.0);
        EXPECT_NEAR(s.top(), d.top() * scale, 1.0);
        EXPECT_NEAR(s.width(), d.width() * scale, 1.0);
        EXPECT_NEAR(s.height(), d.height() * scale, 1.0);
    }
}

struct Measured {
    QSize window, setup, toolbarImage;
    std::map<QString, QRect> controls, setupControls;
    int fontPixels = 0, siteRow = 0, setRow = 0;
};

Measured measure(int points) {
    const DesktopFont font(points);
    StartedForm s;
    s.dir.write("data.dat",
                cp932(u"\"写真共有サイト\",\"a\",\"b\",\"c\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    s.startAndShow();
    Measured m;
    m.window = s.form->size();
    m.controls = places(s.form.get());
    m.fontPixels = s.form->font().pixelSize();
    m.toolbarImage = s.find<QToolBar>("Toolbar1")->iconSize();
    m.siteRow = s.list()->visualItemRect(s.list()->item(0)).height();
    Form2 setup(s.state(), s.dialogs, s.form.get());
    setup.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&setup));
    m.setup = setup.size();
    m.setupControls = places(&setup);
    auto* sets = setup.findChild<QListWidget*>(QStringLiteral("List1"));
    m.setRow = sets->visualItemRect(sets->item(0)).height();
    return m;
}

TEST(DesktopFontScale, ThirteenPointsMakeBothWindows13NinthsAsLarge) {
    const Measured design = measure(9);
    const Measured large = measure(13);
    for (const char* name : {"Text1_0", "Frame1", "Combo1", "File1", "Toolbar1", "Frame3"})
        ASSERT_EQ(design.controls.count(QString::fromLatin1(name)), 1u) << name;
    for (const char* name : {"Combo2_2", "List1", "Text1", "Command2"})
        ASSERT_EQ(design.setupControls.count(QString::fromLatin1(name)), 1u) << name;

    EXPECT_EQ(design.window, QSize(441, 467));
    EXPECT_EQ(large.window, QSize(637, 675));
    EXPECT_EQ(design.setup, QSize(279, 278));
    EXPECT_EQ(large.setup, QSize(403, 402));
    expectScaled(design.controls, large.controls, Scale);
    expectScaled(design.setupControls, large.setupControls, Scale);

    // Noto's 11 px; Windows' interface fonts' 12 px there.
#ifdef _WIN32
    EXPECT_EQ(design.fontPixels, 12);
    EXPECT_EQ(large.fontPixels, 17);
#else
    EXPECT_EQ(design.fontPixels, 11);
    EXPECT_EQ(large.fontPixels, 16);
#endif
    // The images in quarter steps of their size: 16 x 13/9 is nearest 24.
    EXPECT_EQ(design.toolbarImage, QSize(16, 16));
    EXPECT_EQ(large.toolbarImage, QSize(24, 24));
    EXPECT_NEAR(large.siteRow, design.siteRow * Scale, 1.0);
    EXPECT_NEAR(large.setRow, design.setRow * Scale, 1.0);
}

TEST(DesktopFontScale, SmallerFontsKeepTheDesign) {
    const Measured design = measure(9);
    const Measured small = measure(7);
    EXPECT_EQ(small.window, design.window);
    EXPECT_EQ(small.setup, design.setup);
    EXPECT_EQ(small.controls, design.controls);
    EXPECT_EQ(small.setupControls, design.setupControls);
    EXPECT_EQ(small.fontPixels, design.fontPixels);
}

// The re-layout's minimum grows with the window: outer 6735 x 5910 twips
// at 9 point, 449 x 394 pixels, become 649 x 569.
TEST(DesktopFontScale, TheMinimumSizeScalesToo) {
    const DesktopFont font(13);
    StartedForm s;
    s.startAndShow();
    const QSize frame = s.form->frameGeometry().size() - s.form->size();
    s.form->resize(QSize(200, 100) - frame);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return s.form->frameGeometry().size() == QSize(649, 569); }, 2000))
        << s.form->frameGeometry().width() << "x" << s.form->frameGeometry().height();
    // The narrowest width, 6495 twips at 9 point, is 9382 scaled: 626
    // pixels (9390) stay, 625 (9375) spring back.
    s.form->resize(QSize(626, 600) - frame);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return s.form->frameGeometry().size() == QSize(626, 600); }, 2000));
    s.form->resize(QSize(625, 600) - frame);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return s.form->frameGeometry().size() == QSize(649, 600); }, 2000));
}

// A desktop font too large for the screen: 16 point on Qt's offscreen
// screen (800 x 800) and on 1366 x 768 (the run on that screen), more on a
// larger X server. The window is as large as the screen's area lets it be,
// frame included, so the filter row and the dictionary panel are on the
// screen.
TEST(DesktopFontScale, ALargeFontOnASmallScreenMakesTheWindowFitTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // 494 pixels high at 9 point, frame included.
    const int points = std::max(16, static_cast<int>(std::ceil(9.0 * area.height() / 494)) + 1);
    const DesktopFont font(points);
    StartedForm s;
    s.startAndShow();
    ASSERT_EQ(s.form->screen()->availableGeometry(), area);
    const QRect frame = s.form->frameGeometry();
    EXPECT_LE(frame.width(), area.width());
    EXPECT_LE(frame.height(), area.height());
    // As large as fits: 7005 of the 7410 twips the window takes with its frame.
    EXPECT_NEAR(s.form->height(), area.height() * 7005.0 / 7410.0, 1.0);
    for (const char* name : {"Text5", "Command4_1", "Frame3", "File1"}) {
        const auto* w = s.find<QWidget>(name);
        const QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_TRUE(area.contains(shown))
            << name << " at " << shown.y() << "+" << shown.height() << " on " << area.height();
    }
}

// The free memo scrolls once its text does not fit; short, it shows no
// scroll bar, as drawn.
TEST(DesktopFontScale, TheMemoPanelScrollsWhenItsTextDoesNotFit) {
    StartedForm s;
    s.startAndShow();
    auto* memo = s.find<QPlainTextEdit>("Text2");
    QTest::keyClicks(memo, QStringLiteral("a short memo"));
    QApplication::processEvents();
    EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
    for (int i = 0; i < 40; ++i) QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("the last line"));
    QApplication::processEvents();
    ASSERT_TRUE(memo->verticalScrollBar()->isVisible());
    // The last line is in reach: scrolled to the top and back down.
    memo->verticalScrollBar()->setValue(0);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect()));
}

}  // namespace
}  // namespace tornelle::test
