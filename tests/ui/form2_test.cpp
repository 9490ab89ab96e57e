// The Setup dialog on its own: what it shows, how edits reach the working
// copy, and what OK, Cancel, Escape and Enter do.
#include "ui/form2.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/fakes.h"
#include "support/u8.h"
#include "ui/qt_text.h"

namespace tornelle::test {
namespace {

struct OpenSetup {
    AppState state;
    ScriptedDialogs dialogs;
    std::unique_ptr<Form2> dialog;

    OpenSetup() {
        state.GenSetup[1] = {0, 0, 4, Text(u"0123456789")};
        state.GenSetup[2] = {2, 4, 8, Text(u"abc")};
        state.GenSetup[3] = {5, 1, 0, Text()};
        state.GenSetup[4] = {};  // a short init.ini: no values at all
    }
    void open() {
        dialog = std::make_unique<Form2>(state, dialogs);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    template <typename W>
    W* find(const char* name) {
        W* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* combo2(int i) {
        return find<QComboBox>(i == 0 ? "Combo2_0" : i == 1 ? "Combo2_1" : "Combo2_2");
    }
    void showTarget(int t) { find<QComboBox>("Combo1")->setCurrentIndex(t); }
    std::vector<int> shownCodes() {
        return {combo2(0)->currentIndex(), combo2(1)->currentIndex(), combo2(2)->currentIndex()};
    }
    QString shownCharacters() { return find<QPlainTextEdit>("Text1")->toPlainText(); }
    void addSet(int index) {
        find<QListWidget>("List1")->setCurrentRow(index);
        QTest::mouseClick(find<QPushButton>("Command4"), Qt::LeftButton);
    }
};

TEST(SetupDialog, OpensOnTheIdRowWithItsLists) {
    OpenSetup s;
    s.open();
    EXPECT_EQ(s.dialog->windowTitle(), "Setup");
    EXPECT_EQ(s.dialog->size(), QSize(279, 278));
    EXPECT_TRUE(s.dialog->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(s.dialog->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_TRUE(s.dialog->isModal());
    EXPECT_EQ(s.dialog->focusWidget(), s.find<QPushButton>("Command1"));

    auto* target = s.find<QComboBox>("Combo1");
    EXPECT_EQ(target->currentText(), "ID");
    EXPECT_EQ(target->count(), 4);
    EXPECT_EQ(s.combo2(0)->count(), 6);
    EXPECT_EQ(s.combo2(1)->count(), 5);
    ASSERT_EQ(s.combo2(2)->count(), 21);
    EXPECT_EQ(s.combo2(2)->itemText(20), "20");
    EXPECT_EQ(s.shownCodes(), (std::vector<int>{0, 0, 4}));
    EXPECT_EQ(s.shownCharacters(), "0123456789");

    s.showTarget(3);  // cells without values show the first entries
    EXPECT_EQ(s.shownCodes(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(s.shownCharacters(), "");

    const struct {
        const char* name;
        const char16_t* accessible;
    } names[] = {{"Combo1", u"対象"},        {"Combo2_0", u"形式"},
                 {"Combo2_1", u"変換"},      {"Combo2_2", u"付加する数"},
                 {"Text1", u"付加する文字"}, {"List1", u"文字セット"},
                 {"Command4", u"<-- 追加"},  {"Command5", u"付加する文字をクリア"},
                 {"Command1", u"OK"},        {"Command2", u"Cancel"},
                 {"Label1", u"形式"},        {"Label4", u"付加する文字"}};
    for (const auto& n : names) {
        EXPECT_EQ(s.find<QWidget>(n.name)->accessibleName(), toQt(n.accessible)) << n.name;
    }
}

// A row without values, shown after a row whose combo entries or characters
// look the same, still takes what it shows: 0 and the empty text.
TEST(SetupDialog, ShowingARowStoresWhatItShows) {
    const struct {
        const char* from;
        std::vector<int> targets;
    } paths[] = {{"ID (format and conversion stay at entry 0)", {3}},
                 {"Name (count stays at 0, the box stays empty)", {2, 3}}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.from);
        OpenSetup s;
        s.open();
        for (int t : path.targets) s.showTarget(t);
        const GenSetupRow& shown = s.dialog->setupWork()[4];
        EXPECT_EQ(shown.format, 0);
        EXPECT_EQ(shown.conversion, 0);
        EXPECT_EQ(shown.count, 0);
        EXPECT_EQ(shown.characters, Cell(u""));
    }
}

TEST(SetupDialog, EditsSurviveSwitchingTargetAndOkCopiesThemBack) {
    OpenSetup s;
    s.open();
    s.showTarget(1);
    s.combo2(2)->setCurrentIndex(12);
    s.showTarget(2);
    EXPECT_EQ(s.shownCodes(), (std::vector<int>{5, 1, 0}));
    s.showTarget(1);
    EXPECT_EQ(s.shownCodes(), (std::vector<int>{2, 4, 12}));
    EXPECT_EQ(s.state.GenSetup[2].count, 8);  // nothing reaches GenSetup before OK

    QTest::mouseClick(s.find<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(s.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(s.state.GenSetup[2].count, 12);
    EXPECT_EQ(s.state.GenSetup[2].format, 2);
    EXPECT_EQ(s.state.GenSetup[1].characters, Cell(u"0123456789"));
}

TEST(SetupDialog, CancelAndCloseBoxDropTheWorkingCopy) {
    for (const bool closeBox : {false, true}) {
        OpenSetup s;
        s.open();
        const auto before = s.state.GenSetup;
        s.showTarget(1);
        s.combo2(2)->setCurrentIndex(3);
        QTest::mouseClick(s.find<QPushButton>("Command5"), Qt::LeftButton);
        if (closeBox) {
            s.dialog->close();
        } else {
            QTest::mouseClick(s.find<QPushButton>("Command2"), Qt::LeftButton);
        }
        EXPECT_FALSE(s.dialog->isVisible());
        EXPECT_EQ(s.dialog->result(), QDialog::Rejected);
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(s.state.GenSetup[r].count, before[r].count) << r;
            EXPECT_EQ(s.state.GenSetup[r].characters, before[r].characters) << r;
        }
        // The next opening starts again from GenSetup.
        s.open();
        s.showTarget(1);
        EXPECT_EQ(s.shownCodes(), (std::vector<int>{2, 4, 8}));
        EXPECT_EQ(s.shownCharacters(), "abc");
    }
}

TEST(SetupDialog, CharactersBoxKeepsLinesOnScreenAndStoresThemJoined) {
    OpenSetup s;
    s.open();
    auto* box = s.find<QPlainTextEdit>("Text1");
    box->setPlainText("");
    box->setFocus();
    QTest::keyClicks(box, "ab");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "cd");
    EXPECT_EQ(box->toPlainText(), "ab\ncd");
    EXPECT_EQ(s.dialog->setupWork()[1].characters, Cell(u"abcd"));
    EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(SetupDialog, AddAndClearCharacterSets) {
    OpenSetup s;
    s.open();
    s.showTarget(1);  // Pass, row 2
    QTest::mouseClick(s.find<QPushButton>("Command5"), Qt::LeftButton);
    s.addSet(0);
    s.addSet(0);
    EXPECT_EQ(s.dialog->setupWork()[2].characters, Cell(u"01234567890123456789"));

    QTest::mouseClick(s.find<QPushButton>("Command5"), Qt::LeftButton);
    auto* sets = s.find<QListWidget>("List1");
    QListWidgetItem* symbols = sets->item(3);
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(symbols->text(), toQt(u"記号"));
    const QPoint at = sets->visualItemRect(symbols).center();
    QTest::mouseClick(sets->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(sets->viewport(), Qt::LeftButton, {}, at);
    const Text added = cellText(s.dialog->setupWork()[2].characters);
    EXPECT_EQ(added, u"_-.!#$%&'()=~|-^\\ @[;:],./`{+*}>?");
    EXPECT_EQ(codePointCount(added), 33u);

    // "クリア" empties the target shown and no other.
    QTest::mouseClick(s.find<QPushButton>("Command5"), Qt::LeftButton);
    EXPECT_EQ(s.dialog->setupWork()[2].characters, Cell(u""));
    EXPECT_EQ(s.dialog->setupWork()[1].characters, Cell(u"0123456789"));
}

TEST(SetupDialog, AddWithNoSetSelectedDoesNothing) {
    OpenSetup s;
    s.open();
    QTest::mouseClick(s.find<QPushButton>("Command4"), Qt::LeftButton);
    EXPECT_EQ(s.dialog->setupWork()[1].characters, Cell(u"0123456789"));
}

TEST(SetupDialog, CodeOutsideItsListSelectsNothingAndIsKept) {
    OpenSetup s;
    s.state.GenSetup[1].format = 9;
    s.state.GenSetup[1].count = -1;
    s.open();
    EXPECT_EQ(s.shownCodes(), (std::vector<int>{-1, 0, -1}));
    s.showTarget(1);
    s.showTarget(0);
    QTest::mouseClick(s.find<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(s.state.GenSetup[1].format, 9);
    EXPECT_EQ(s.state.GenSetup[1].count, -1);
}

TEST(SetupDialog, EscapeDoesNothingAndEnterPressesOnlyTheFocusedButton) {
    OpenSetup s;
    s.open();
    s.dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.dialog.get()));
    QTest::keyClick(s.dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(s.dialog->isVisible());

    // Enter in a combo box presses no button.
    s.combo2(0)->setFocus();
    QTest::keyClick(s.combo2(0), Qt::Key_Return);
    EXPECT_TRUE(s.dialog->isVisible());
    for (QPushButton* b : s.dialog->findChildren<QPushButton*>()) {
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    }

    s.showTarget(1);
    s.combo2(2)->setCurrentIndex(1);
    auto* cancel = s.find<QPushButton>("Command2");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(s.dialog->isVisible());
    EXPECT_EQ(s.dialog->result(), QDialog::Rejected);
    EXPECT_EQ(s.state.GenSetup[2].count, 8);
}

}  // namespace
}  // namespace tornelle::test
