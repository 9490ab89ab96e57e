// The keyboard through the real window: the toolbar's shortcuts from the
// places a user types in, and names for assistive tools that are not values.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "started_form.h"
#include "ui/form2.h"

namespace tornelle::test {
namespace {

std::string line(TextView site) {
    return cp932(u"\"" + Text(site) + u"\",\"i\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"m\"\r\n");
}

class Shortcuts : public testing::Test {
  protected:
    void SetUp() override {
        s.dir.write("data.dat", line(u"Alpha") + line(u"Beta") + line(u"Gamma"));
        s.startAndShow();
        s.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.form.get()));
    }
    // Presses the keys with the focus in the named control.
    void pressIn(const char* widget, const QKeySequence& keys) {
        QWidget* w = s.find<QWidget>(widget);
        ASSERT_NE(w, nullptr);
        w->setFocus();
        const QKeyCombination combo = keys[0];
        QTest::keyClick(w, combo.key(), combo.keyboardModifiers());
    }
    StartedForm s;
};

// Where a user may be typing when reaching for a command.
const char* const FocusPlaces[] = {"Text1_0", "Text1_8", "Text2", "List1", "Text5"};

TEST_F(Shortcuts, ClearRegisterAndMonitorFromEveryField) {
    for (const char* place : FocusPlaces) {
        SCOPED_TRACE(place);
        s.type(Site, u"Delta");
        pressIn(place, QKeySequence(QStringLiteral("Ctrl+N")));
        EXPECT_EQ(s.field(Site), u"");
        EXPECT_FALSE(s.state().Edited);
        EXPECT_EQ(QApplication::focusWidget(), s.find<QWidget>("Text1_0"));

        s.type(Site, u"Delta");
        s.dialogs.answers = {true};  // overwrite after the first round
        pressIn(place, QKeySequence(QStringLiteral("Ctrl+S")));
        EXPECT_EQ(s.entries().first(), "Delta");

        const auto mode = s.state().DirtyMode;
        pressIn(place, QKeySequence(QStringLiteral("Ctrl+M")));
        EXPECT_EQ(s.state().DirtyMode, 1 - mode);
    }
}

TEST_F(Shortcuts, MoveTheSelectedSiteUpAndDown) {
    for (const char* place : FocusPlaces) {
        SCOPED_TRACE(place);
        s.selectEntry(1);
        pressIn(place, QKeySequence(QStringLiteral("Ctrl+Up")));
        EXPECT_EQ(s.entries().mid(0, 2), QStringList({"Beta", "Alpha"}));
        EXPECT_EQ(s.selectedEntry(), 0);
        pressIn(place, QKeySequence(QStringLiteral("Ctrl+Down")));
        EXPECT_EQ(s.entries().mid(0, 2), QStringList({"Alpha", "Beta"}));
        EXPECT_EQ(s.selectedEntry(), 1);
    }
    // While a filter disables "down", its shortcut does nothing either.
    s.find<QLineEdit>("Text5")->setText("LPHA");
    s.key("Text5", Qt::Key_Return);
    ASSERT_EQ(s.entries(), QStringList({"Alpha"}));
    s.selectEntry(0);
    pressIn("List1", QKeySequence(QStringLiteral("Ctrl+Down")));
    EXPECT_EQ(s.entries(), QStringList({"Alpha"}));
}

TEST_F(Shortcuts, SetupOpensTheDialog) {
    for (const char* place : {"List1", "Text1_0"}) {
        SCOPED_TRACE(place);
        bool opened = false;
        // A closed dialog hands the activation back as a window manager would.
        s.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.form.get()));
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Form2*>(QApplication::activeModalWidget());
            opened = dialog != nullptr;
            if (dialog) dialog->reject();
        });
        pressIn(place, QKeySequence(QStringLiteral("Ctrl+,")));
        EXPECT_TRUE(opened);
    }
}

TEST_F(Shortcuts, EachToolbarButtonDescribesItsKey) {
    const struct {
        const char* button;
        const char* description;
    } cases[] = {
        {"clear", "Ctrl+N"}, {"regist", "Ctrl+S"},  {"remove", "Del（サイト一覧で）"},
        {"up", "Ctrl+Up"},   {"down", "Ctrl+Down"}, {"rename", "F2（サイト一覧で）"},
        {"setup", "Ctrl+,"}, {"dirty", "Ctrl+M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.find<QToolButton>(c.button)->accessibleDescription(),
                  QString::fromUtf8(c.description))
            << c.button;
    }
}

TEST_F(Shortcuts, EachGenerateButtonDescribesItsKey) {
    const struct {
        int button;
        const char* description;
    } cases[] = {
        {1, "0 強度 約19ビット Alt+1"},
        {2, "0 強度 約41ビット Alt+2"},
        {3, "0 強度 約21ビット Alt+3"},
        {4, "0 強度 約36ビット Alt+4"},
        {5, "< Alt+5"},
        {6, "< Alt+6"},
        {7, "< Alt+7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.find<QPushButton>(QStringLiteral("Command1_%1").arg(c.button))
                      ->accessibleDescription(),
                  QString::fromUtf8(c.description))
            << c.button;
    }
}

// What a screen reader announces as the control's name.
QString spokenName(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The name of every combo box and list stays its own after its value
// changes, and is never its value.
void expectOwnNames(QWidget* window, const std::vector<std::pair<const char*, QString>>& names) {
    for (const auto& [name, expected] : names) {
        auto* widget = window->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->setCurrentIndex(combo->count() - 1);
            EXPECT_EQ(spokenName(combo), expected) << name;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Value),
                      combo->currentText())
                << name;
            if (combo->lineEdit()) {
                EXPECT_EQ(spokenName(combo->lineEdit()), expected) << name;
            }
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            if (list->count() > 0) list->setCurrentRow(0);
            EXPECT_EQ(spokenName(list), expected) << name;
        }
    }
}

TEST(AccessibleNames, CombosAndListsInBothWindows) {
    StartedForm s;
    s.dir.write("data.dat", line(u"Alpha"));
    s.startAndShow();
    s.find<QComboBox>("Combo1")->addItem("20");
    expectOwnNames(s.form.get(), {{"Combo1", QStringLiteral("ダイス")},
                                  {"List1", QStringLiteral("サイト一覧")},
                                  {"File1", QStringLiteral("辞書ファイル")}});

    Form2 setup(s.state(), s.dialogs, s.form.get());
    setup.show();
    expectOwnNames(&setup, {{"Combo1", QStringLiteral("対象")},
                            {"Combo2_0", QStringLiteral("形式")},
                            {"Combo2_1", QStringLiteral("変換")},
                            {"Combo2_2", QStringLiteral("付加する数")},
                            {"List1", QStringLiteral("文字セット")}});
}

}  // namespace
}  // namespace tornelle::test
