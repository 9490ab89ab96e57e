#include "startup/first_show.h"

#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace tornelle::bench {

constexpr int NoPaintTimeoutMs = 10000;

FirstShowProbe::FirstShowProbe(QApplication& app, QWidget& window, const int* messages)
    : app_(app), window_(window), messages_(messages) {
    app.installEventFilter(this);
    QTimer::singleShot(NoPaintTimeoutMs, &app, [] {
        std::fputs("no paint of the window\n", stderr);
        QApplication::exit(2);
    });
}

bool FirstShowProbe::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
        seen_ = true;
        // Queued behind the rest of this paint, which covers every widget of
        // the window's backing store.
        QTimer::singleShot(0, this, [this] { report(); });
    }
    return false;
}

void FirstShowProbe::report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first_show_ns %lld\nmessages %d\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                messages_ ? *messages_ : 0);
    std::fflush(stdout);
    app_.quit();
}

}  // namespace tornelle::bench
