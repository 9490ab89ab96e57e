// The passphrase boxes themselves: masked, OK only for a passphrase (given
// twice alike when it is a new one), the strength shown as it is typed,
// and the passphrase handed over as UTF-8 in NFC.
#include "ui/passphrase_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tornelle {
namespace {

struct Boxes {
    QLineEdit* first;
    QLineEdit* second;
    QLabel* strength;
    QPushButton* ok;
};

Boxes boxesOf(PassphraseDialog& dialog) {
    return {dialog.findChild<QLineEdit*>("Passphrase"),
            dialog.findChild<QLineEdit*>("PassphraseAgain"),
            dialog.findChild<QLabel*>("PassphraseStrength"),
            dialog.findChild<QPushButton*>("PassphraseOk")};
}

TEST(PassphraseDialog, ANewOneIsTakenOnlyWhenBothBoxesAgreeAndItsStrengthIsShown) {
    PassphraseDialog dialog(PassphraseDialog::Kind::SetNew, u"説明", nullptr);
    const Boxes b = boxesOf(dialog);
    ASSERT_TRUE(b.first && b.second && b.strength && b.ok);
    EXPECT_EQ(b.first->echoMode(), QLineEdit::Password);
    EXPECT_EQ(b.second->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(b.ok->isEnabled());

    QTest::keyClicks(b.first, QStringLiteral("abc"));
    EXPECT_TRUE(b.strength->text().contains(u"弱い"_qs));
    EXPECT_FALSE(b.ok->isEnabled());
    // "cafe" with a combining accent, then the composed character.
    b.first->setText(QStringLiteral("zebra cafe\u0301 lantern 93 quilt"));
    EXPECT_FALSE(b.strength->text().contains(u"弱い"_qs));
    b.second->setText(QStringLiteral("zebra caf\u00e9 lantern 93 quil"));
    EXPECT_TRUE(b.strength->text().contains(u"一致しません"_qs));
    EXPECT_FALSE(b.ok->isEnabled());
    b.second->setText(QStringLiteral("zebra cafe\u0301 lantern 93 quilt"));
    EXPECT_TRUE(b.ok->isEnabled());

    QTest::mouseClick(b.ok, Qt::LeftButton);
    const auto passphrase = dialog.takePassphrase();
    ASSERT_TRUE(passphrase);
    EXPECT_EQ(passphrase->view(), "zebra caf\xc3\xa9 lantern 93 quilt");
    EXPECT_TRUE(b.first->text().isEmpty());
}

TEST(PassphraseDialog, TheStartUpBoxHasOneMaskedBoxAndCancelGivesNothing) {
    PassphraseDialog dialog(PassphraseDialog::Kind::Ask, u"入力", nullptr);
    const Boxes b = boxesOf(dialog);
    ASSERT_TRUE(b.first && b.ok);
    EXPECT_EQ(b.second, nullptr);
    EXPECT_EQ(b.first->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(b.ok->isEnabled());
    QTest::keyClicks(b.first, QStringLiteral("x"));
    EXPECT_TRUE(b.ok->isEnabled());
    dialog.reject();
    EXPECT_FALSE(dialog.takePassphrase());
}

}  // namespace
}  // namespace tornelle
