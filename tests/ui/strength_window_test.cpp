// The strength of each generator row through the real windows: the tool
// tips of the generate buttons and the line beside the Setup dialog's target.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "setup_dialog_script.h"
#include "started_form.h"
#include "ui/form2.h"

namespace tornelle::test {
namespace {

QPushButton* generateButton(StartedForm& s, int i) {
    return s.find<QPushButton>(QStringLiteral("Command1_%1").arg(i));
}

QStringList tips(StartedForm& s) {
    QStringList texts;
    for (int i = 1; i <= 4; ++i) texts << generateButton(s, i)->toolTip();
    return texts;
}

// The first-run rows with the sample dictionary: about 19.6, 41.4, 21.7 and
// 36.5 bits, each shown rounded down.
const QStringList FirstRunTips{u"強度 約19ビット"_qs, u"強度 約41ビット"_qs, u"強度 約21ビット"_qs,
                               u"強度 約36ビット"_qs};

TEST(StrengthWindow, GenerateButtonsTellTheirStrength) {
    StartedForm s;
    s.startAndShow();
    EXPECT_EQ(tips(s), FirstRunTips);
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(generateButton(s, i)->toolTip(), "") << i;

    // The description reads the caption, then the strength, as both change,
    // then the key.
    EXPECT_EQ(generateButton(s, 2)->accessibleDescription(), u"0 強度 約41ビット Alt+2"_qs);
    s.click("Command1_2");
    EXPECT_EQ(generateButton(s, 2)->accessibleDescription(), u"8 強度 約41ビット Alt+2"_qs);
    QTest::keyClicks(s.find<QLineEdit>("Text1_1"), "abcde");
    EXPECT_EQ(generateButton(s, 1)->accessibleDescription(), u"5 強度 約19ビット Alt+1"_qs);
}

TEST(StrengthWindow, FollowsTheDictionaryInUse) {
    StartedForm s;
    s.dir.write("Dic/one.dic", "Qwerty\r\n");
    s.startAndShow();
    s.clickEntry(s.find<QListWidget>("File1"), 0, true);
    ASSERT_EQ(s.state().DicName, u"one.dic");
    // One word adds nothing: only the four digits count.
    EXPECT_EQ(generateButton(s, 1)->toolTip(), u"強度 約13ビット"_qs);
    EXPECT_EQ(generateButton(s, 1)->accessibleDescription(), u"0 強度 約13ビット Alt+1"_qs);
}

TEST(StrengthWindow, SetupShowsTheRowBeingEdited) {
    StartedForm s;
    s.startAndShow();
    withSetup(s, [](Form2& d) {
        auto* strength = d.findChild<QLabel*>("Strength");
        ASSERT_NE(strength, nullptr);
        EXPECT_EQ(strength->text(), u"強度 約19ビット"_qs);

        // Beside the target, on no other control and inside the dialog.
        const QRect place = strength->geometry();
        EXPECT_EQ(place, QRect(96, 8, 177, 20));
        EXPECT_TRUE(d.rect().contains(place));
        for (QWidget* other : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != strength && other->isVisible()) {
                EXPECT_FALSE(other->geometry().intersects(place))
                    << other->objectName().toStdString();
            }
        }

        d.findChild<QComboBox*>("Combo2_2")->setCurrentIndex(8);  // 6.3 + 8 * 3.3 bits
        EXPECT_EQ(strength->text(), u"強度 約32ビット"_qs);
        d.findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
        EXPECT_EQ(strength->text(), u"強度 約41ビット"_qs);
        d.findChild<QPlainTextEdit*>("Text1")->setPlainText("ab");
        EXPECT_EQ(strength->text(), u"強度 約8ビット"_qs);
        QTest::mouseClick(d.findChild<QPushButton*>("Command5"), Qt::LeftButton);
        EXPECT_EQ(strength->text(), u"強度 約0ビット"_qs);
        // The word alone, in random case: 6.3 bits for the word and one for
        // the case of the one letter of "X1", the likeliest text.
        d.findChild<QComboBox*>("Combo2_0")->setCurrentIndex(0);
        EXPECT_EQ(strength->text(), u"強度 約7ビット"_qs);
        d.findChild<QComboBox*>("Combo1")->setCurrentIndex(0);
        EXPECT_EQ(strength->text(), u"強度 約32ビット"_qs);
        QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);  // Cancel
    });
    EXPECT_EQ(tips(s), FirstRunTips);

    withSetup(s, [](Form2& d) {
        d.findChild<QComboBox*>("Combo2_2")->setCurrentIndex(8);
        QTest::mouseClick(d.findChild<QPushButton*>("Command1"), Qt::LeftButton);  // OK
    });
    EXPECT_EQ(generateButton(s, 1)->toolTip(), u"強度 約32ビット"_qs);
    EXPECT_EQ(generateButton(s, 1)->accessibleDescription(), u"0 強度 約32ビット Alt+1"_qs);
}

}  // namespace
}  // namespace tornelle::test
