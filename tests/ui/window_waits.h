// Waits on the window's events: for a condition, or for the folder watch
// to have settled.
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <functional>

#include "ui/folder_watch.h"

namespace tornelle::test {

// Lets the window's events run until `done` holds, for at most ten
// seconds; whether it came to hold.
inline bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000) return false;
        QTest::qWait(50);
    }
    return true;
}

// Long enough for a change to have settled and been taken in.
inline void waitPastSettling() {
    QTest::qWait(3 * FolderWatch::SettleMilliseconds);
}

}  // namespace tornelle::test
