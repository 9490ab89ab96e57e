// The main window as built: start-up before it shows, the layout, names for
// assistive tools, the toolbar, the monitor toggle and the caption copy.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <cstdlib>
#include <filesystem>

#include "started_form.h"
#include "ui/qt_text.h"
#include "ui/toolbar_images.h"

namespace tornelle::test {
namespace {

QString q(TextView t) {
    return toQt(t);
}

TEST(Form1Start, FirstStartInAnEmptyFolder) {
    StartedForm s;
    s.startAndShow();

    // The two-line data-file message came before the window was shown.
    ASSERT_EQ(s.dialogs.messages.size(), 1u);
    EXPECT_EQ(s.dialogs.messages[0],
              u"データファイルが開けませんでした。\r\n※初回起動時/データ未登録時にも出ます。");
    EXPECT_EQ(s.dialogs.windowShown, std::vector<bool>{false});

    EXPECT_TRUE(s.dir.exists("Dic/sample.dic"));
    auto* file1 = s.find<QListWidget>("File1");
    ASSERT_EQ(file1->selectedItems().size(), 1);
    EXPECT_EQ(file1->selectedItems()[0]->text(), "sample.dic");

    EXPECT_EQ(s.form->windowTitle(), "Tornelle");
    EXPECT_EQ(s.form->size(), QSize(441, 467));
    EXPECT_EQ(s.find<QWidget>("Text1_0"), s.form->focusWidget());
    // Start-up emptied the design-time texts and showed the saved filter.
    EXPECT_EQ(s.find<QLineEdit>("Text1_1")->text(), "");
    EXPECT_EQ(s.find<QPushButton>("Command1_1")->text(), "0");
    EXPECT_TRUE(s.find<QPlainTextEdit>("Text1_8")->toPlainText().startsWith(q(u"登録日")));
    EXPECT_FALSE(s.state().Edited);
}

// The monthly backup, the address list and the strength notes wait for the
// first paint; until they have run, the window takes no input.
TEST(Form1Start, WhatTheFirstFrameDoesNotShowComesJustAfterIt) {
    StartedForm s;
    s.dir.write("data.dat", "\"site1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    s.dir.write("init.ini", "\"\",\"200001\",0\r\n");  // a backup month long gone
    s.dir.write("yubin.dat", "\"Tokyo\"\r\n");
    s.form = std::make_unique<Form1>(s.dir.folderText(), &s.dialogs, &s.clock, s.random);
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_FALSE(s.dir.exists("BK"));
    EXPECT_EQ(s.state().AddCount, 0);
    EXPECT_EQ(s.find<QPushButton>("Command1_1")->toolTip(), "") << "no strength note yet";
    auto* site = s.find<QLineEdit>("Text1_0");
    QKeyEvent early(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(site, &early);
    EXPECT_EQ(site->text(), "") << "a key before the first paint";

    s.show();
    QTRY_COMPARE(s.dialogs.messages.size(), 1u);
    EXPECT_EQ(s.dialogs.windowShown, std::vector<bool>{true}) << "the backup's message";
    EXPECT_TRUE(s.dir.exists("BK"));
    EXPECT_EQ(s.state().AddCount, 1);
    EXPECT_NE(s.find<QPushButton>("Command1_1")->toolTip(), "");
    QKeyEvent later(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(site, &later);
    EXPECT_EQ(site->text(), "a");
}

TEST(Form1Start, ASecondWindowOnTheFolderReadsAndWritesNothing) {
    StartedForm first;
    first.startAndShow();
    first.type(Site, u"in the first");
    const auto listing = [&first] {
        std::vector<std::pair<std::string, std::filesystem::file_time_type>> entries;
        for (const auto& e : std::filesystem::recursive_directory_iterator(first.dir.path()))
            entries.emplace_back(e.path().string(), e.last_write_time());
        return entries;
    };
    const auto before = listing();

    WatchingDialogs dialogs;
    FakeClock clock;
    ReplayRandom random;
    auto second = std::make_unique<Form1>(first.dir.folderText(), &dialogs, &clock, &random);
    EXPECT_TRUE(second->folderInUse());
    EXPECT_TRUE(second->state().DicName.empty()) << "the settings were read";
    second->close();
    second.reset();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(listing(), before);

    // The first keeps the folder, and a window started after it gets it.
    EXPECT_FALSE(first.form->folderInUse());
    EXPECT_EQ(first.field(Site), u"in the first");
    first.restart();
    EXPECT_FALSE(first.form->folderInUse());
}

// A lock file that cannot be locked stops the start before anything is
// read, with one message that names it and why.
TEST(Form1Start, ALockFileInAFoldersPlaceStopsTheStart) {
    TempDir dir;
    dir.write("data.dat", "\"site\",\"id\",\"pw\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    std::filesystem::create_directory(dir.file(".tornelle.lock"));
    WatchingDialogs dialogs;
    FakeClock clock;
    ReplayRandom random;
    auto form = std::make_unique<Form1>(dir.folderText(), &dialogs, &clock, &random);
    EXPECT_TRUE(form->folderRefused());
    EXPECT_FALSE(form->folderInUse());
    EXPECT_EQ(form->state().DataCount, 0) << "data.dat was read";
    EXPECT_EQ(
        dialogs.messages,
        std::vector<Text>{u"ロックファイルを使えないため、Tornelle を起動できません。\r\n" +
                          dir.shown(u".tornelle.lock") + u"\r\n(ファイルではなくフォルダーです)"});
    form->close();
    form.reset();
    EXPECT_FALSE(dir.exists("init.ini"));
}

TEST(Form1Start, LayoutAtOpen) {
    StartedForm s;
    s.startAndShow();
    const struct {
        const char* name;
        QRect place;
    } cases[] = {
        {"Toolbar1", QRect(0, 0, 441, 44)},
        {"Frame3", QRect(322, 384, 109, 73)},
        {"Check1", QRect(8, 442, 17, 17)},
        {"Text5", QRect(24, 442, 185, 17)},
        {"Command4_0", QRect(212, 442, 45, 17)},
        {"Command4_1", QRect(260, 442, 45, 17)},
        {"Text2", QRect(312, 48, 119, 330)},
        {"List1", QRect(8, 340, 297, 100)},
        {"Text1_8", QRect(48, 200, 257, 130)},
        // Controls that the re-layout leaves at their design-time places.
        {"Text1_0", QRect(48, 48, 177, 18)},
        {"Label1_6", QRect(8, 144, 41, 17)},
        {"Text1_6", QRect(48, 144, 241, 41)},
        {"Command1_6", QRect(288, 144, 17, 41)},
        {"Command1_1", QRect(192, 64, 33, 17)},
        {"Frame1", QRect(232, 56, 73, 65)},
        {"Combo1", QRect(240, 72, 57, 20)},
        {"Command2", QRect(240, 88, 57, 28)},
        {"File1", QRect(322, 400, 105, 54)},
        {"Command3", QRect(386, 384, 41, 17)},
    };
    for (const auto& c : cases) EXPECT_EQ(s.placeOf(c.name), c.place) << c.name;
}

// The thresholds apply to the outer size, frame included.
TEST(Form1Resize, ThresholdsThroughTheWindow) {
    StartedForm s;
    s.startAndShow();
    const QSize frame = s.form->frameGeometry().size() - s.form->size();
    const struct {
        QSize outerAsked, outerExpected;
    } cases[] = {
        {{432, 500}, {449, 500}},  // 6480 twips wide springs back to 6735, not to 6495
        {{433, 500}, {433, 500}},  // 6495 stays
        {{460, 393}, {460, 394}},  // 5895 high becomes 5910
        {{460, 394}, {460, 394}}, {{200, 100}, {449, 394}},
    };
    for (const auto& c : cases) {
        s.form->resize(c.outerAsked - frame);
        // Window-system requests are answered through the event loop.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return s.form->frameGeometry().size() == c.outerExpected; }, 2000))
            << c.outerAsked.width() << "x" << c.outerAsked.height();
        // The layout follows the size that was set, not the one asked for.
        const QSize inner = c.outerExpected - frame;
        const int W = inner.width(), H = inner.height();
        EXPECT_EQ(s.placeOf("Frame3").topLeft(), QPoint(W - 119, H - 83)) << W << "x" << H;
        EXPECT_EQ(s.placeOf("Text5").top(), H - 25);
        EXPECT_GT(s.placeOf("Text2").height(), 0);
        EXPECT_GT(s.placeOf("Text1_8").height(), 0);
    }
}

TEST(Form1Resize, LargerWindowGrowsMemoAndKeepsFieldRows) {
    StartedForm s;
    s.startAndShow();
    const QRect field = s.placeOf("Text1_3");
    s.form->resize(600, 550);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.form->size() == QSize(600, 550); }, 2000));
    EXPECT_EQ(s.placeOf("Frame3").topLeft(), QPoint(481, 467));
    EXPECT_EQ(s.placeOf("Text2"), QRect(312, 48, 278, 413));
    EXPECT_EQ(s.placeOf("List1"), QRect(8, 423, 297, 100));
    EXPECT_EQ(s.placeOf("Text5").top(), 525);
    EXPECT_EQ(s.placeOf("Text1_8").height(), 213);
    EXPECT_EQ(s.placeOf("Toolbar1").width(), 600);
    EXPECT_EQ(s.placeOf("Text1_3"), field);
}

TEST(Form1Resize, MinimizedWindowKeepsItsLayout) {
    StartedForm s;
    s.startAndShow();
    const QRect list = s.placeOf("List1");
    s.form->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.form->isMinimized(); }));
    EXPECT_EQ(s.placeOf("List1"), list);
    s.form->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.form->isMinimized(); }));
    EXPECT_EQ(s.placeOf("List1"), list);
}

TEST(Form1Names, ObjectAndAccessibleNames) {
    StartedForm s;
    s.start();
    const char16_t* fields[] = {u"Site",  u"ID",  u"Pass", u"Name", u"Etc",
                                u"Birth", u"Add", u"Num",  u"Memo"};
    struct Case {
        QString name;
        QString accessible;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 9; ++i) {
        cases.push_back({QStringLiteral("Text1_%1").arg(i), q(fields[i])});
        cases.push_back({QStringLiteral("Label1_%1").arg(i), q(fields[i])});
    }
    for (int i = 1; i <= 7; ++i) {
        cases.push_back({QStringLiteral("Command1_%1").arg(i), q(fields[i]) + q(u"を生成")});
    }
    cases.insert(cases.end(), {
                                  {"Combo1", q(u"ダイス")},
                                  {"Command2", q(u"ダイスを振る")},
                                  {"Text2", q(u"汎用メモ")},
                                  {"List1", q(u"サイト一覧")},
                                  {"Text5", q(u"絞り込み")},
                                  {"Check1", q(u"絞り込み時、ID、PASS、NAMEも対象に含む")},
                                  {"File1", q(u"辞書ファイル")},
                                  {"Command3", q(u"セット")},
                                  {"Command4_0", q(u"絞込")},
                                  {"Command4_1", q(u"絞り込みをクリア")},
                                  {"Label2", q(u"辞書")},
                                  {"Frame1", q(u"Dice:(0-)")},
                                  {"clear", q(u"入力欄をクリア")},
                                  {"regist", q(u"登録")},
                                  {"Frame3", q(u"辞書")},
                                  {"remove", q(u"削除")},
                                  {"up", q(u"上へ")},
                                  {"down", q(u"下へ")},
                                  {"rename", q(u"名前")},
                                  {"setup", q(u"設定")},
                                  {"dirty", q(u"監視")},
                              });
    for (const Case& c : cases) {
        QWidget* w = s.find<QWidget>(c.name);
        if (w) {
            EXPECT_EQ(w->accessibleName(), c.accessible) << c.name.toStdString();
        }
    }
    EXPECT_NE(s.find<QWidget>("Frame3"), nullptr);
    EXPECT_NE(s.find<QToolBar>("Toolbar1"), nullptr);
    EXPECT_EQ(s.find<QCheckBox>("Check1")->toolTip(), q(u"絞り込み時、ID、PASS、NAMEも対象に含む"));
}

TEST(Form1Names, ButtonDescriptionFollowsItsCaption) {
    StartedForm s;
    s.startAndShow();
    auto* id = s.find<QLineEdit>("Text1_1");
    QTest::keyClicks(id, "abcde");
    auto* button = s.find<QPushButton>("Command1_1");
    EXPECT_EQ(button->text(), "5");
    EXPECT_EQ(button->accessibleDescription(), q(u"5 強度 約19ビット Alt+1"));
    EXPECT_TRUE(s.state().Edited);
}

TEST(Form1Toolbar, ItemsInOrderWithoutToolTips) {
    StartedForm s;
    s.startAndShow();
    auto* toolbar = s.find<QToolBar>("Toolbar1");
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 16));
    QStringList seen;
    for (QAction* a : toolbar->actions())
        seen << (a->isSeparator() ? QString("|") : a->objectName());
    EXPECT_EQ(seen, QStringList({"clear", "|", "regist", "remove", "|", "up", "down", "rename", "|",
                                 "setup", "dirty"}));
    for (QAction* a : toolbar->actions()) {
        if (!a->isSeparator()) {
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        }
    }

    auto* button = s.find<QToolButton>("regist");
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &help);
    EXPECT_FALSE(QToolTip::isVisible());
}

// How many pixels of the image, laid over the background, stand out from it.
int pixelsStandingOut(const QImage& image, const QColor& background) {
    QImage over(image.size(), QImage::Format_ARGB32);
    over.fill(background);
    QPainter painter(&over);
    painter.drawImage(0, 0, image);
    painter.end();
    int count = 0;
    for (int y = 0; y < over.height(); ++y) {
        for (int x = 0; x < over.width(); ++x) {
            const QColor c = over.pixelColor(x, y);
            const int contrast = std::abs(c.red() - background.red()) +
                                 std::abs(c.green() - background.green()) +
                                 std::abs(c.blue() - background.blue());
            if (contrast > 240) ++count;
        }
    }
    return count;
}

// Whether a 2x image holds detail of its own rather than 1x pixels doubled.
bool hasFinerDetail(const QImage& image) {
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p)
                return true;
        }
    }
    return false;
}

TEST(Form1Toolbar, ImagesAreSharpAndShowOnLightAndDarkPalettes) {
    std::vector<QIcon> icons;
    for (int i = 1; i <= ToolbarImageCount; ++i) icons.push_back(toolbarImage(i));
    icons.push_back(tornelleIcon());
    EXPECT_TRUE(toolbarImage(0).isNull());
    EXPECT_TRUE(toolbarImage(ToolbarImageCount + 1).isNull());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(i + 1);
        for (qreal scale : {1.0, 2.0}) {
            QImage image = icons[i].pixmap(QSize(16, 16), scale).toImage();
            image.setDevicePixelRatio(1.0);  // compared pixel for pixel
            ASSERT_EQ(image.size(), QSize(16, 16) * scale) << scale;
            int transparent = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    transparent += image.pixelColor(x, y).alpha() == 0 ? 1 : 0;
            EXPECT_GT(transparent, 0) << scale;
            // A tenth of the square at least stands out on either palette.
            const int enough = image.width() * image.height() / 10;
            EXPECT_GE(pixelsStandingOut(image, QColor(255, 255, 255)), enough) << scale;
            EXPECT_GE(pixelsStandingOut(image, QColor(0x2a, 0x2a, 0x2a)), enough) << scale;
            if (scale == 2.0) {
                EXPECT_TRUE(hasFinerDetail(image));
            }
        }
    }
}

#ifdef _WIN32
// Windows has no Qt Svg: there each image is what the build drew of its SVG
// at each size of each scale, and only those sizes are drawings.
QIcon svgDrawing(const QString& name, const QList<int>& sizes) {
    QIcon drawing;
    for (int size : sizes) {
        drawing.addFile(
            QStringLiteral(TORNELLE_PRERENDERED_DIR "/%1x%1/apps/%2.png").arg(size).arg(name),
            QSize(size, size));
    }
    return drawing;
}
#endif

TEST(Form1Toolbar, ImagesAreTheirSvgDrawingsAtEverySizeAndMode) {
    // The sizes rendered when building and those drawn at run time alike.
    for (int i = 0; i <= ToolbarImageCount; ++i) {
        const QString name = i == 0 ? QStringLiteral("tornelle") : QString::number(i);
        SCOPED_TRACE(name.toStdString());
        const QIcon icon = i == 0 ? tornelleIcon() : toolbarImage(i);
#ifdef _WIN32
        const QList<int> sizes = i == 0 ? QList<int>{TORNELLE_WINDOW_ICON_SIZES}
                                        : QList<int>{TORNELLE_TOOLBAR_IMAGE_SIZES};
        const QIcon svg = svgDrawing(name, sizes);
#else
        const QList<int> sizes = {16, 24, 32, 64, 128};
        const QIcon svg(QStringLiteral(":/icons/%1.svg").arg(name));
#endif
        for (int size : sizes) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                SCOPED_TRACE(size);
                SCOPED_TRACE(int(mode));
                const QImage drawn = icon.pixmap(QSize(size, size), mode).toImage();
                EXPECT_EQ(drawn.size(), QSize(size, size));
                EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32),
                          svg.pixmap(QSize(size, size), mode)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32));
            }
        }
    }
}

TEST(Form1Toolbar, MonitorToggleFlipsImageAndDirtyMode) {
    StartedForm s;
    s.startAndShow();
    QAction* dirty = s.form->findChild<QAction*>("dirty");
    ASSERT_NE(dirty, nullptr);
    const auto imageOf = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    // A first run starts with the toggle pressed.
    EXPECT_TRUE(dirty->isChecked());
    EXPECT_EQ(imageOf(dirty->icon()), imageOf(toolbarImage(9)));

    auto* button = s.find<QToolButton>("dirty");
    const struct {
        bool pressed;
        long long mode;
        int image;
    } steps[] = {{false, 0, 10}, {true, 1, 9}, {false, 0, 10}};
    for (const auto& step : steps) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(dirty->isChecked(), step.pressed);
        EXPECT_EQ(s.state().DirtyMode, step.mode);
        EXPECT_EQ(imageOf(dirty->icon()), imageOf(toolbarImage(step.image)));
    }
}

TEST(Form1Caption, ClickCopiesExactlyTheFieldAsASecret) {
    StartedForm s;
    s.startAndShow();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    auto* label = s.find<QLabel>("Label1_2");

    // An empty field leaves the clipboard alone and does not flash.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clipboard->text(), "before");
    EXPECT_EQ(s.clock.pausedMs, 0);

    const QString password = q(u" p@ss\\word 髙 ");
    s.find<QLineEdit>("Text1_2")->setText(password);
    QColor duringPause;
    s.clock.onPause = [&] { duringPause = label->palette().color(QPalette::WindowText); };
    QTest::mouseClick(label, Qt::LeftButton);

    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), password);
    EXPECT_EQ(data->data("x-kde-passwordManagerHint"), QByteArray("secret"));
    EXPECT_EQ(duringPause, QColor(255, 0, 0));
    EXPECT_EQ(s.clock.pausedMs, 350);
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::ButtonText));
}

TEST(Form1Caption, ClosingTakesTheCopiedValueBackButNotTheUsersOwn) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const bool userCopied : {false, true}) {
        SCOPED_TRACE(userCopied ? "the user copied since" : "still the copied value");
        StartedForm s;
        s.startAndShow();
        s.find<QLineEdit>("Text1_2")->setText(QStringLiteral("secret-pw"));
        QTest::mouseClick(s.find<QLabel>("Label1_2"), Qt::LeftButton);
        ASSERT_EQ(clipboard->text(), "secret-pw");
        if (userCopied) clipboard->setText(QStringLiteral("mine"));
        s.form->close();
        EXPECT_EQ(clipboard->text(), userCopied ? "mine" : "");
    }
}

TEST(Form1Keyboard, TabOrderFromTheSiteField) {
    // A first start writes an address list, so Add and Num are shown; in a
    // folder used before, without one, they are hidden and skipped.
    const struct {
        bool firstStart;
        int lastGenerateButton;
    } cases[] = {{true, 7}, {false, 5}};
    for (const auto& c : cases) {
        StartedForm s;
        if (!c.firstStart) s.dir.write("data.dat", "");
        s.startAndShow();
        s.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.form.get()));
        QStringList expected;
        for (int i = 0; i < 9; ++i) expected << QStringLiteral("Text1_%1").arg(i);
        expected << "Combo1"
                 << "Command2"
                 << "List1";
        for (int i = 1; i <= c.lastGenerateButton; ++i)
            expected << QStringLiteral("Command1_%1").arg(i);
        expected << "Text2"
                 << "Command3"
                 << "File1"
                 << "Text5"
                 << "Command4_0"
                 << "Command4_1"
                 << "Check1";
        QStringList order;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(order, expected) << c.firstStart;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "Text1_0") << c.firstStart;
    }
}

}  // namespace
}  // namespace tornelle::test
