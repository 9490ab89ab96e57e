// The ports over real widgets behave as the procedures expect of them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "support/temp_dir.h"
#include "support/u8.h"
#include "ui/list_ports.h"
#include "ui/qt_text.h"
#include "ui/text_box_ports.h"

namespace tornelle::test {
namespace {

TEST(PlainTextBox, GivesAndTakesCrLf) {
    QPlainTextEdit edit;
    PlainTextBox box(&edit);
    box.setText(u"一行目\r\n二行目\r\n");
    EXPECT_EQ(edit.toPlainText(), toQt(u"一行目\n二行目\n"));
    EXPECT_EQ(box.text(), u"一行目\r\n二行目\r\n");
    EXPECT_EQ(edit.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // What the user types comes back with CR LF breaks.
    edit.setPlainText("a\nb");
    EXPECT_EQ(box.text(), u"a\r\nb");
}

TEST(PlainTextBox, TextsTheEditorWouldChangeComeBackExactly) {
    const Text cases[] = {
        u"no\u00a0break",                           // toPlainText would give a plain space
        Text(u"bad") + char16_t(0xDC81) + u"byte",  // an undecodable byte's reserved unit
        u"lone\rcr\nand lf",                        // each a line break on screen
        u"\r\n",
    };
    for (const Text& t : cases) {
        QPlainTextEdit edit;
        PlainTextBox box(&edit);
        Text seenInChange;
        QObject::connect(&edit, &QPlainTextEdit::textChanged, [&] { seenInChange = box.text(); });
        box.setText(t);
        EXPECT_EQ(box.text(), t);
        EXPECT_EQ(seenInChange, t);
    }
}

TEST(TextBoxes, SettingTheSameTextRaisesNoChange) {
    QPlainTextEdit plain;
    PlainTextBox plainBox(&plain);
    QLineEdit line;
    LineTextBox lineBox(&line);
    QSignalSpy plainChanges(&plain, &QPlainTextEdit::textChanged);
    QSignalSpy lineChanges(&line, &QLineEdit::textChanged);
    for (TextBox* box : {static_cast<TextBox*>(&plainBox), static_cast<TextBox*>(&lineBox)}) {
        box->setText(u"x");
        box->setText(u"x");
        box->setText(u"");
    }
    EXPECT_EQ(plainChanges.count(), 2);
    EXPECT_EQ(lineChanges.count(), 2);
}

TEST(LineTextBox, KeepsALongText) {
    QLineEdit edit;
    LineTextBox box(&edit);
    const Text longText(40000, u'x');
    box.setText(longText);
    EXPECT_EQ(box.text(), longText);
}

TEST(WidgetComboList, ChangingEntriesKeepsTheTextInTheBox) {
    QComboBox combo;
    combo.setEditable(true);
    WidgetComboList list(&combo);
    list.setText(u"6");
    list.add(u"1");
    EXPECT_EQ(list.selected(), -1);
    list.add(u"10");
    list.insert(0, u"3");
    EXPECT_EQ(list.text(), u"6");

    list.select(2);
    EXPECT_EQ(list.text(), u"10");
    list.setText(u"25");
    list.select(2);  // already current: the box shows the entry again
    EXPECT_EQ(list.text(), u"10");

    list.remove(2);  // the current entry: Qt would show a neighbour
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.text(), u"10");
    list.select(-1);
    EXPECT_EQ(list.text(), u"10");
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.text(), u"10");

    // Enter in the box adds no entry: the program keeps the list itself.
    combo.lineEdit()->setText("7");
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(list.count(), 0);
}

TEST(WidgetListBox, SelectionAndEdits) {
    QListWidget widget;
    WidgetListBox list(&widget);
    list.add(u"b");
    list.insert(0, u"a");
    list.add(u"c");
    EXPECT_EQ(list.selected(), -1);
    list.select(1);
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(widget.currentRow(), 1);  // arrow keys move on from here
    list.setText(1, u"B");
    EXPECT_EQ(list.text(1), u"B");
    list.select(-1);
    EXPECT_EQ(list.selected(), -1);
    list.select(7);
    EXPECT_EQ(list.selected(), -1);
    list.remove(0);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.text(0), u"B");
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

// The mouse beside the entries of a single-selection list box chooses
// nothing, so the entry chosen before stays chosen.
TEST(WidgetListBox, MouseBesideTheEntriesKeepsTheSelection) {
    struct Gesture {
        const char* name;
        void (*act)(QWidget* viewport, QPoint entry, QPoint blank);
    };
    const Gesture gestures[] = {
        {"click",
         [](QWidget* v, QPoint, QPoint blank) { QTest::mouseClick(v, Qt::LeftButton, {}, blank); }},
        {"drag from the entry",
         [](QWidget* v, QPoint entry, QPoint blank) {
             QTest::mousePress(v, Qt::LeftButton, {}, entry);
             QTest::mouseMove(v, blank);
             QTest::mouseRelease(v, Qt::LeftButton, {}, blank);
         }},
    };
    for (const Gesture& g : gestures) {
        QListWidget widget;
        WidgetListBox list(&widget);
        for (const char16_t* name : {u"a", u"b", u"c"}) list.add(name);
        widget.resize(200, 300);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        list.select(1);
        const QPoint entry = widget.visualItemRect(widget.item(1)).center();
        const QPoint blank(entry.x(), widget.viewport()->height() - 5);
        ASSERT_EQ(widget.itemAt(blank), nullptr);

        g.act(widget.viewport(), entry, blank);
        EXPECT_EQ(list.selected(), 1) << g.name;
    }
}

TEST(FolderFileList, ShowsRegularVisibleFilesAndRefreshKeepsTheChoice) {
    TempDir dir;
    dir.write("Dic/b.dic", "x");
    dir.write("Dic/a.dic", "x");
    dir.write("Dic/.hidden", "x");
    dir.write("Dic/sub/inner.dic", "x");
    QListWidget widget;
    FolderFileList files(&widget);
    const Text folder = dir.appDir() + u"Dic";

    EXPECT_EQ(files.setFolder(dir.appDir() + u"missing"), FileStatus::Missing);
    ASSERT_EQ(files.setFolder(folder), FileStatus::Ok);
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(files.text(0), u"a.dic");
    EXPECT_EQ(files.text(1), u"b.dic");
    EXPECT_EQ(files.selected(), -1);

    files.select(1);
    dir.write("Dic/0.dic", "x");
    files.refresh();
    ASSERT_EQ(files.count(), 3);
    EXPECT_EQ(files.text(files.selected()), u"b.dic");

    // A folder that fails leaves the list as it was.
    EXPECT_EQ(files.setFolder(dir.appDir() + u"Dic/a.dic"), FileStatus::OpenFailed);
    EXPECT_EQ(files.count(), 3);
}

}  // namespace
}  // namespace tornelle::test
