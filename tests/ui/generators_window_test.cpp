// Generators, the dictionary panel and the Setup dialog driven through the
// real window. With the replayed source exhausted every draw is 0, so each
// generated text is the first choice of its pattern.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <string_view>
#ifdef _WIN32
#include <windows.h>
#endif

#include "core/os_random.h"
#include "setup_dialog_script.h"
#include "started_form.h"
#include "ui/form2.h"

namespace tornelle::test {
namespace {

// Each button by a click and by its key (Alt and its number) from the Site
// field, where the focus stays.
TEST(GeneratorsWindow, EachButtonFillsItsFieldAndTheLengthFollows) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "click");
        StartedForm s;
        s.dir.write("yubin.dat", cp932(u"\"東京都千代田区\"\r\n"));
        s.startAndShow();
        s.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.form.get()));
        QWidget* site = s.find<QWidget>("Text1_0");
        const struct {
            int index;
            Text value;
            QString caption;
        } cases[] = {
            {1, u"MSDOS0000", "9"},
            {2, u"00000000", "8"},
            {3, u"一一一一", "4"},
            {4, u"00000000000", "11"},
            {5, u"1926年01月01日 100歳 山羊座", "<"},
            {6, u"東京都千代田区0-0", "<"},
            {7, u"050-0000-0000", "<"},
        };
        for (const auto& c : cases) {
            const QString button = QStringLiteral("Command1_%1").arg(c.index);
            if (byKey) {
                site->setFocus();
                QTest::keyClick(site, static_cast<Qt::Key>(Qt::Key_0 + c.index), Qt::AltModifier);
                EXPECT_EQ(QApplication::focusWidget(), site);
            } else {
                s.click(button);
            }
            EXPECT_EQ(s.field(c.index), c.value) << c.index;
            EXPECT_EQ(s.find<QPushButton>(button)->text(), c.caption);
        }
        EXPECT_TRUE(s.state().Edited);
    }
}

TEST(GeneratorsWindow, RealDrawsGiveTheFirstRunShapes) {
    OsRandomSource random;
    StartedForm s;
    s.random = &random;
    s.startAndShow();
    for (int i = 1; i <= 4; ++i) s.click(QStringLiteral("Command1_%1").arg(i));
    const QString id = toQt(s.field(ID));
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9-]+[0-9]{4}$").match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(codePointCount(s.field(Pass)), 8u);
    EXPECT_EQ(codePointCount(s.field(Name)), 4u);
    EXPECT_TRUE(QRegularExpression("^[0-9]{11}$").match(toQt(s.field(Etc))).hasMatch());
    EXPECT_EQ(s.find<QPushButton>("Command1_1")->text(), QString::number(id.size()));
}

// Draws of 29 February: the year decides whether the field shows the 29th.
TEST(GeneratorsWindow, BirthShowsOnlyDaysTheYearHas) {
    StartedForm s;
    s.startAndShow();
    // Month 2, day 29, then the year draws (the last one counts: Y - 100 + k).
    const auto draws = [](int k) {
        return std::vector<double>{1.5 / 12, 28.5 / 29, 0.0, 0.999, (k + 0.5) / 100};
    };
    s.replay = ReplayRandom(draws(97));
    s.click("Command1_5");
    EXPECT_EQ(s.field(Birth), u"2023年02月28日 3歳 魚座");
    s.replay = ReplayRandom(draws(98));
    s.click("Command1_5");
    EXPECT_EQ(s.field(Birth), u"2024年02月29日 2歳 魚座");
}

TEST(GeneratorsWindow, AddAndNumHiddenWithoutAddressList) {
    StartedForm s;
    s.dir.write("data.dat", "");  // not a first start, which would write a list
    s.startAndShow();
    EXPECT_FALSE(s.find<QPushButton>("Command1_6")->isVisible());
    EXPECT_FALSE(s.find<QPushButton>("Command1_7")->isVisible());
    EXPECT_TRUE(s.find<QPushButton>("Command1_5")->isVisible());
    // Nor do their keys reach them.
    s.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.form.get()));
    for (const Qt::Key key : {Qt::Key_6, Qt::Key_7})
        QTest::keyClick(s.find<QWidget>("Text1_0"), key, Qt::AltModifier);
    EXPECT_EQ(s.field(Add), u"");
    EXPECT_EQ(s.field(Num), u"");
}

TEST(GeneratorsWindow, ChoosingADictionaryInThePanel) {
    const struct { const char* how; } ways[] = {{"double-click"}, {"Enter"}, {"セット"}};
    for (const auto& way : ways) {
        StartedForm s;
        s.dir.write("Dic/mine.dic", "Qwerty\r\n");
        s.startAndShow();
        // The sample written at start-up is not listed until the folder is
        // read again, as the list was not empty.
        auto* files = s.find<QListWidget>("File1");
        ASSERT_EQ(files->count(), 1);
        ASSERT_EQ(files->item(0)->text(), "mine.dic");
        s.dialogs.messages.clear();

        // "セット" with nothing chosen does nothing.
        files->clearSelection();
        s.click("Command3");
        EXPECT_TRUE(s.dialogs.messages.empty());

        const std::string how = way.how;
        if (how == "double-click") {
            s.clickEntry(files, 0, true);
        } else if (how == "Enter") {
            s.clickEntry(files, 0);
            s.key("File1", Qt::Key_Return);
        } else {
            s.clickEntry(files, 0);
            s.click("Command3");
        }
        EXPECT_EQ(s.dialogs.messages, std::vector<Text>{u"辞書[mine.dic]をセットしました。"})
            << how;
        s.click("Command1_1");
        EXPECT_EQ(s.field(ID), u"Qwerty0000") << how;
    }
}

#ifdef _WIN32
// A Windows name holds no backslash: there the unreadable dictionary is one
// that another program holds open without sharing.
const char* const UnreadableName = "a.dic";
struct HeldUnreadable {
    explicit HeldUnreadable(const std::filesystem::path& file)
        : handle(::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr)) {
        EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    }
    ~HeldUnreadable() { ::CloseHandle(handle); }
    HANDLE handle;
};
#else
const char* const UnreadableName = "a\\b.dic";
// The name itself is what cannot be read.
struct HeldUnreadable {
    explicit HeldUnreadable(const std::filesystem::path&) {}
};
#endif

Text ascii(std::string_view name) {
    return Text(name.begin(), name.end());
}

TEST(GeneratorsWindow, DottedNamesLoadAndAnUnreadableChoiceIsNotConfirmed) {
    StartedForm s;
    s.dir.write(std::string("Dic/") + UnreadableName, "Unused\r\n");
    s.dir.write("Dic/my..dic", "Dotted\r\n");
    const HeldUnreadable held(s.dir.file(std::string("Dic/") + UnreadableName));
    s.startAndShow();
    auto* files = s.find<QListWidget>("File1");
    ASSERT_EQ(files->count(), 2);
    ASSERT_EQ(files->item(0)->text(), UnreadableName);
    s.dialogs.messages.clear();

    s.clickEntry(files, 1);
    s.click("Command3");
    s.clickEntry(files, 0);
    s.click("Command3");
    EXPECT_EQ(s.dialogs.messages,
              (std::vector<Text>{u"辞書[my..dic]をセットしました。",
                                 u"辞書[" + ascii(UnreadableName) + u"]を読み込めませんでした。"}));
    s.clickEntry(files, 1);
    s.click("Command3");
    s.click("Command1_1");
    EXPECT_EQ(s.field(ID), u"Dotted0000");
}

void click(Form2& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

// ID row: format "[n]", 3 characters drawn from "7".
void editIdRow(Form2& dialog) {
    dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(0);
    dialog.findChild<QComboBox*>("Combo2_0")->setCurrentIndex(2);
    dialog.findChild<QComboBox*>("Combo2_2")->setCurrentIndex(3);
    dialog.findChild<QPlainTextEdit*>("Text1")->setPlainText("7");
    // Another target and back: the edit is still there.
    dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(2);
    dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(0);
    EXPECT_EQ(dialog.findChild<QComboBox*>("Combo2_2")->currentText(), "3");
}

// The window system chooses where the dialog opens; the program does not
// centre it over the main window.
TEST(GeneratorsWindow, SetupPlaceDoesNotFollowTheMainWindow) {
    StartedForm s;
    s.startAndShow();
    std::vector<QPoint> places;
    for (const QPoint mainAt : {QPoint(0, 0), QPoint(300, 200)}) {
        s.form->move(mainAt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.form->pos() == mainAt; }, 2000));
        withSetup(s, [&](Form2& d) {
            places.push_back(d.pos());
            click(d, "Command2");
        });
    }
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], places[1]);
}

TEST(GeneratorsWindow, SetupOkChangesTheNextGenerationAndCancelDoesNot) {
    StartedForm s;
    s.startAndShow();

    withSetup(s, [](Form2& d) {
        editIdRow(d);
        click(d, "Command2");
    });
    s.click("Command1_1");
    EXPECT_EQ(s.field(ID), u"MSDOS0000");

    withSetup(s, [](Form2& d) {
        editIdRow(d);
        click(d, "Command1");
    });
    s.click("Command1_1");
    EXPECT_EQ(s.field(ID), u"777");

    // The settings reach init.ini at closing and come back at the next start.
    s.restart();
    s.click("Command1_1");
    EXPECT_EQ(s.field(ID), u"777");
}

}  // namespace
}  // namespace tornelle::test
