// What a screen reader learns of the windows through Qt's accessibility
// interfaces (the AT-SPI test in tests/atspi reads the same over the bus):
// names that tell same-captioned buttons apart, the strength figure, the
// dictionary panel's name and the captions' copy action.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "setup_dialog_script.h"
#include "started_form.h"

namespace tornelle::test {
namespace {

QString spokenName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QStringList actions(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QAccessibleActionInterface* action = accessible ? accessible->actionInterface() : nullptr;
    return action ? action->actionNames() : QStringList{};
}

TEST(ScreenReader, TheThreeClearButtonsHaveNamesOfTheirOwn) {
    StartedForm s;
    s.startAndShow();
    auto* toolbar = s.find<QToolButton>("clear");
    auto* filter = s.find<QPushButton>("Command4_1");
    QStringList names{spokenName(toolbar), spokenName(filter)};
    withSetup(s, [&](Form2& d) {
        auto* characters = d.findChild<QPushButton*>("Command5");
        EXPECT_EQ(characters->text(), u"クリア"_qs);
        names << spokenName(characters);
        QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
    EXPECT_EQ(toolbar->text(), u"クリア"_qs);
    EXPECT_EQ(filter->text(), u"クリア"_qs);
    EXPECT_EQ(names, (QStringList{u"入力欄をクリア"_qs, u"絞り込みをクリア"_qs,
                                  u"付加する文字をクリア"_qs}));
}

TEST(ScreenReader, TheSetupStrengthIsHeardWithItsFigure) {
    StartedForm s;
    s.startAndShow();
    withSetup(s, [&](Form2& d) {
        auto* strength = d.findChild<QLabel*>("Strength");
        EXPECT_EQ(spokenName(strength), u"強度 約19ビット"_qs);
        d.findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
        EXPECT_EQ(spokenName(strength), u"強度 約41ビット"_qs);
        QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
}

TEST(ScreenReader, TheDictionaryPanelHasAName) {
    StartedForm s;
    s.startAndShow();
    EXPECT_EQ(spokenName(s.find<QWidget>("Frame3")), u"辞書"_qs);
}

// The main window's captions copy their field as a click does (the same
// 350 ms flash); the Setup dialog's, which only name a list, offer nothing.
TEST(ScreenReader, FieldCaptionsOfferCopyAsTheirAction) {
    StartedForm s;
    s.startAndShow();
    for (int i = 0; i < FieldCount; ++i) {
        auto* caption = s.find<QLabel>(QStringLiteral("Label1_%1").arg(i));
        EXPECT_EQ(actions(caption), QStringList{u"コピー"_qs}) << i;
        EXPECT_EQ(spokenName(caption), caption->text()) << i;
    }
    s.find<QLineEdit>("Text1_2")->setText(u"p@ss 髙"_qs);
    auto* pass = s.find<QLabel>("Label1_2");
    QAccessible::queryAccessibleInterface(pass)->actionInterface()->doAction(u"コピー"_qs);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"p@ss 髙"_qs);
    EXPECT_EQ(s.clock.pausedMs, 350);

    withSetup(s, [&](Form2& d) {
        for (const char* name : {"Label1", "Label2", "Label3", "Label4"})
            EXPECT_EQ(actions(d.findChild<QLabel*>(name)), QStringList{}) << name;
        QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
}

}  // namespace
}  // namespace tornelle::test
