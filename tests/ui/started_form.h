// The real main window started in a fresh folder with scripted message
// boxes, a fixed clock and replayed (or real) random draws.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "support/cp932_bytes.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "support/u8.h"
#include "ui/form1.h"
#include "ui/qt_text.h"

namespace tornelle::test {

// Also notes, for every message, whether the main window was on the screen.
class WatchingDialogs final : public ScriptedDialogs {
  public:
    std::vector<bool> windowShown;
    void inform(const Text& message) override {
        windowShown.push_back(mainWindowShown());
        ScriptedDialogs::inform(message);
    }

  private:
    static bool mainWindowShown() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return true;
        }
        return false;
    }
};

// A clock whose pause runs a hook, to look at the window while it waits.
class HookedClock final : public FakeClock {
  public:
    std::function<void()> onPause;
    void pause(int ms) override {
        if (onPause) onPause();
        FakeClock::pause(ms);
    }
};

struct StartedForm {
    TempDir dir;
    WatchingDialogs dialogs;
    HookedClock clock;
    ReplayRandom replay;
    RandomSource* random = &replay;
    FailingFiles files;
    std::unique_ptr<Form1> form;

    // How long a window may take to appear: Wine on a loaded machine can take
    // seconds more than Qt's default wait of 5 s. The wait ends at once when
    // the window shows.
    static constexpr int ExposeMilliseconds = 60000;

    // Builds the window and runs the whole start-up, as the window's first
    // paint would finish it.
    void start() {
        form = std::make_unique<Form1>(dir.folderText(), &dialogs, &clock, random, &files);
        form->finishStartup();
    }
    void show() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), ExposeMilliseconds));
    }
    void startAndShow() {
        start();
        show();
    }
    // Closes the window (shut-down) and starts a new one on the same folder.
    void restart() {
        form->close();
        form.reset();
        dialogs = WatchingDialogs();
        startAndShow();
    }
    AppState& state() { return form->state(); }

    template <typename W>
    W* find(const QString& name) const {
        W* widget = form->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // The user's actions, through the real widgets.
    void press(const char* toolbarKey) {
        if (auto* b = find<QToolButton>(toolbarKey)) QTest::mouseClick(b, Qt::LeftButton);
    }
    void click(const QString& buttonName) {
        if (auto* b = find<QWidget>(buttonName)) QTest::mouseClick(b, Qt::LeftButton);
    }
    void type(int field, TextView text) {
        QWidget* box = find<QWidget>(QStringLiteral("Text1_%1").arg(field));
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(toQt(text));
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->setPlainText(toQtLines(text));
    }
    Text field(int i) const {
        QWidget* box = find<QWidget>(QStringLiteral("Text1_%1").arg(i));
        if (auto* line = qobject_cast<QLineEdit*>(box)) return fromQt(line->text());
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            return fromQtLines(plain->toPlainText());
        return Text();
    }
    QListWidget* list() const { return find<QListWidget>("List1"); }
    QStringList entries() const {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i) texts << list()->item(i)->text();
        return texts;
    }
    int selectedEntry() const {
        const auto items = list()->selectedItems();
        return items.isEmpty() ? -1 : list()->row(items.first());
    }
    // Clicks an entry of a list; twice for a double-click.
    static void clickEntry(QListWidget* widget, int row, bool twice = false) {
        const QPoint at = widget->visualItemRect(widget->item(row)).center();
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, at);
    }
    void selectEntry(int row) { clickEntry(list(), row); }
    void key(const QString& widgetName, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        if (QWidget* w = find<QWidget>(widgetName)) {
            w->setFocus();
            QTest::keyClick(w, key, mods);
        }
    }

    // A place in the window's inner area, in pixels.
    QRect placeOf(const QString& name) const {
        QWidget* w = find<QWidget>(name);
        if (!w) return QRect();
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    }
};

}  // namespace tornelle::test
