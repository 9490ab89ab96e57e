// The real main window started in a fresh folder with scripted message
// boxes, a fixed clock and replayed (or real) random draws.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <functional>
#include <memory>

#include "support/fakes.h"
#include "support/temp_dir.h"
#include "support/u8.h"
#include "ui/form1.h"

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
    std::unique_ptr<Form1> form;

    void start() {
        form = std::make_unique<Form1>(dir.folderText(), &dialogs, &clock, random);
    }
    void show() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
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
    // A widget's place in the window's inner area, in pixels.
    QRect placeOf(const QString& name) const {
        QWidget* w = find<QWidget>(name);
        if (!w) return QRect();
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    }
};

}  // namespace tornelle::test
