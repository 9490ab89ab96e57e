// Every text of the main window and the Setup dialog is drawn whole in the
// setting this process runs in (see fit_main.cpp), and stays readable on
// the palette in use; the window keeps its design geometry, scaled for a
// desktop font above 9 point.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <functional>

#include "fit/settings.h"
#include "fit/text_fit.h"
#include "ui/address_list_script.h"
#include "ui/field_edges.h"
#include "ui/form2.h"
#include "ui/platform_ports.h"
#include "ui/started_form.h"
#include "ui/twips.h"

namespace tornelle::test {
namespace {

// Texts with the tallest and deepest glyphs the fields and lists hold:
// descenders, capitals, digits, kana and kanji.
const QStringList Samples{
    QStringLiteral("FamilyBasic9243"), QStringLiteral("QYWO7MFj"),
    QStringLiteral("gjpqy_|ÅÉ"),       QStringLiteral("山田花子"),
    QStringLiteral("写真共有サイト"),  QStringLiteral("東京都千代田区千代田1-2-3"),
    QStringLiteral("090-1234-5678"),   QStringLiteral("1"),
};

class TextFit : public testing::Test {
  protected:
    void SetUp() override {
        const Text record =
            u"\"写真共有サイト\",\"Dolphin5508\",\"Mw2dL6yA\",\"田中美実\",\"\","
            u"\"\",\"\",\"\",\"登録日2024/05/01\"\r\n";
        s.dir.write("data.dat", cp932(record));
        s.dir.write("yubin.dat", cp932(u"\"東京都千代田区千代田\"\r\n"));
        s.startAndShow();
        s.type(ID, u"FamilyBasic9243");
        s.type(Pass, u"QYWO7MFj");
        s.type(Name, u"山田花子");
    }
    StartedForm s;
};

TEST_F(TextFit, MainWindowShowsEveryTextWhole) {
    const std::vector<Cut> cuts = cutTexts(s.form.get(), Samples);
    EXPECT_TRUE(cuts.empty()) << describe(cuts).toStdString();
}

TEST_F(TextFit, SetupDialogShowsEveryTextWhole) {
    Form2 setup(s.state(), s.dialogs, s.form.get());
    setup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup, StartedForm::ExposeMilliseconds));
    // The character sets all show at once, with no scroll bar (before the
    // check below adds its samples).
    auto* sets = setup.findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->count(), 4);
    EXPECT_FALSE(sets->verticalScrollBar()->isVisible());
    for (int i = 0; i < sets->count(); ++i) {
        EXPECT_TRUE(sets->viewport()->rect().contains(sets->visualItemRect(sets->item(i))))
            << sets->item(i)->text().toStdString();
    }

    const std::vector<Cut> cuts = cutTexts(&setup, Samples);
    EXPECT_TRUE(cuts.empty()) << describe(cuts).toStdString();
}

TEST_F(TextFit, AddressListDialogShowsEveryTextWhole) {
    bool checked = false;
    withAddressListDialog(s, [&](AddressListDialog& dialog) {
        const std::vector<Cut> cuts = cutTexts(&dialog, Samples);
        EXPECT_TRUE(cuts.empty()) << describe(cuts).toStdString();
        checked = true;
        dialog.reject();
    });
    EXPECT_TRUE(checked);
}

// The message boxes take the desktop's font and size themselves to it:
// each kind, with the program's longest texts.
void expectWholeWhenShown(int buttons) {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->findChildren<QPushButton*>().size(), buttons);
    EXPECT_FALSE(box->findChildren<QLabel*>().isEmpty());
    const std::vector<Cut> cuts = cutTexts(box, Samples);
    EXPECT_TRUE(cuts.empty()) << describe(cuts).toStdString();
    QTest::keyClick(box, Qt::Key_Escape);
}

TEST_F(TextFit, MessageBoxesShowTheirTextWhole) {
    MessageDialogs dialogs(s.form.get());
    const struct {
        int buttons;
        std::function<void()> show;
    } boxes[] = {
        {3,
         [&] {
             dialogs.ask(
                 u"本当に[写真共有サイト]を削除しますか？\r\n"
                 u"(ID=FamilyBasic9243 / PASS=QYWO7MFj|gj_ / NAME=山田花子)");
         }},
        {1,
         [&] {
             dialogs.inform(
                 u"データファイルが開けませんでした。\r\n※初回起動時/データ未登録時にも出ます。");
         }},
        {2,
         [&] {
             dialogs.input(
                 u"新しい名前を入力してください。\r\n[ID]FamilyBasic9243\r\n"
                 u"[PASS]QYWO7MFj\r\n[NAME]山田花子",
                 u"写真共有サイト");
         }},
    };
    for (const auto& box : boxes) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            seen = true;
            expectWholeWhenShown(box.buttons);
        });
        box.show();
        EXPECT_TRUE(seen) << box.buttons;
    }
}

// The design's geometry, scaled as a whole for a desktop font above 9
// point: each left, top, width and height to the nearest pixel, and within
// a pixel where the layout counts from the window's bottom edge.
TEST_F(TextFit, WindowHasItsDesignGeometryAtTheDesktopScale) {
    const double scale = std::max(1.0, fontPointsSetting() / 9.0);
    const auto scaled = [scale](int pixels) {
        return static_cast<int>(std::lround(pixels * scale));
    };
    const auto place = [&](int left, int top, int width, int height) {
        return QRect(scaled(left), scaled(top), scaled(width), scaled(height));
    };
    EXPECT_EQ(s.form->size(), QSize(scaled(441), scaled(467)));
    EXPECT_EQ(s.placeOf("Text1_1"), place(48, 64, 145, 18));
    EXPECT_EQ(s.placeOf("Label1_8"), place(8, 200, 41, 17));
    const QRect button = s.placeOf("Command4_1");
    EXPECT_EQ(button.left(), scaled(260));
    EXPECT_EQ(button.size(), QSize(scaled(45), scaled(17)));
    EXPECT_NEAR(button.top(), 442 * scale, scale == 1.0 ? 0.0 : 1.0);
    EXPECT_EQ(s.placeOf("Toolbar1").height(), scaled(44));
}

// Colour distance that a reader tells apart at a glance.
bool contrasts(const QColor& a, const QColor& b) {
    return std::abs(a.lightness() - b.lightness()) >= 100;
}

void expectReadable(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QPalette p = label->palette();
        const QColor background = p.color(label->backgroundRole());
        EXPECT_TRUE(contrasts(p.color(label->foregroundRole()), background))
            << label->objectName().toStdString();
        if (label->frameShape() != QFrame::NoFrame) {  // a plain frame is drawn in WindowText
            EXPECT_TRUE(contrasts(p.color(QPalette::WindowText), background))
                << label->objectName().toStdString();
        }
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            EXPECT_TRUE(
                contrasts(w->palette().color(QPalette::Text), w->palette().color(QPalette::Base)))
                << w->objectName().toStdString();
        } else if (qobject_cast<QPushButton*>(w)) {
            EXPECT_TRUE(contrasts(w->palette().color(QPalette::ButtonText),
                                  w->palette().color(QPalette::Button)))
                << w->objectName().toStdString();
        }
    }
}

TEST_F(TextFit, TextsAndCaptionBordersStandOutFromTheirBackground) {
    expectReadable(s.form.get());
}

// The edges of the boxes one types or picks in, as the window draws them,
// stand out from the window around them by 3 : 1 (WCAG's rule for a
// control's edge), whatever the palette. The window's own colour is read
// left of the captions, where nothing is drawn.
TEST_F(TextFit, BoxEdgesStandOutFromTheWindow) {
    const QImage picture = s.form->grab().toImage();
    const double ratio = picture.devicePixelRatio();
    // At a fractional device pixel ratio a pixel of the window is not a
    // whole number of the picture's: the edge is the one of them that
    // stands out most.
    const auto pixel = [&](const QWidget* w, QPoint at, const QColor& around) {
        const QPoint p = w->mapTo(s.form.get(), at);
        QColor most = picture.pixelColor(QPointF(p * ratio).toPoint());
        for (int y = static_cast<int>(std::floor(p.y() * ratio));
             y < static_cast<int>(std::ceil((p.y() + 1) * ratio)); ++y) {
            for (int x = static_cast<int>(std::floor(p.x() * ratio));
                 x < static_cast<int>(std::ceil((p.x() + 1) * ratio)); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (contrastRatio(c, around) > contrastRatio(most, around)) most = c;
            }
        }
        return most;
    };
    auto* site = s.find<QWidget>("Text1_0");
    const QColor window = picture.pixelColor(
        QPointF(site->mapTo(s.form.get(), QPoint(-site->x() / 2, 9)) * ratio).toPoint());
    std::vector<QWidget*> boxes;
    for (int i = 0; i < FieldCount; ++i)
        boxes.push_back(s.find<QWidget>(QStringLiteral("Text1_%1").arg(i)));
    for (const char* name : {"Text2", "Text5", "List1", "File1"})
        boxes.push_back(s.find<QWidget>(name));
    ASSERT_TRUE(std::find(boxes.begin(), boxes.end(), QApplication::focusWidget()) != boxes.end())
        << "one of them has the focus";
    for (const QWidget* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The middles of the top and the left edge, which no neighbour covers.
        for (const QPoint at : {QPoint(box->width() / 2, 0), QPoint(0, box->height() / 2)}) {
            const QColor edge = pixel(box, at, window);
            EXPECT_GE(contrastRatio(edge, window), 3.0)
                << edge.name().toStdString() << " on " << window.name().toStdString() << " at "
                << at.x() << "," << at.y();
        }
    }
}

// A desktop that turns dark while the program runs: the captions follow.
TEST_F(TextFit, CaptionsFollowAPaletteChangeWhileRunning) {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkSetting() ? QPalette(QColor(0xef, 0xef, 0xef)) : darkPalette());
    QCoreApplication::processEvents();
    expectReadable(s.form.get());
    QApplication::setPalette(before);
    QCoreApplication::processEvents();
    expectReadable(s.form.get());
}

}  // namespace
}  // namespace tornelle::test
