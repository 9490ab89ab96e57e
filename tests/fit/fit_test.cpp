// Every text of the main window and the Setup dialog is drawn whole in the
// setting this process runs in (see fit_main.cpp), and stays readable on
// the palette in use; the window keeps its design geometry throughout.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "fit/settings.h"
#include "fit/text_fit.h"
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));
    const std::vector<Cut> cuts = cutTexts(&setup, Samples);
    EXPECT_TRUE(cuts.empty()) << describe(cuts).toStdString();
}

// The message boxes take the desktop's font and size themselves to it.
TEST_F(TextFit, MessageBoxesShowTheirTextWhole) {
    const Text question =
        u"本当に[写真共有サイト]を削除しますか？\r\n"
        u"(ID=FamilyBasic9243 / PASS=QYWO7MFj|gj_ / NAME=山田花子)";
    MessageDialogs dialogs(s.form.get());
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->findChildren<QPushButton*>().size(), 3);
        EXPECT_FALSE(box->findChildren<QLabel*>().isEmpty());
        const std::vector<Cut> cuts = cutTexts(box, Samples);
        EXPECT_TRUE(cuts.empty()) << describe(cuts).toStdString();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    dialogs.ask(question);
    EXPECT_TRUE(seen);
}

TEST_F(TextFit, WindowKeepsItsDesignGeometry) {
    EXPECT_EQ(s.form->size(), QSize(441, 467));
    EXPECT_EQ(s.placeOf("Text1_1"), pixelRect(720, 960, 2175, 270));
    EXPECT_EQ(s.placeOf("Label1_8"), pixelRect(120, 3000, 615, 255));
    EXPECT_EQ(s.placeOf("Command4_1"), pixelRect(3900, 6630, 675, 255));
    EXPECT_EQ(s.placeOf("Toolbar1").height(), 44);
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
