#include "startup/first_show.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "startup/own_clock.h"
#include "startup/own_usage.h"

namespace tornelle::bench {

constexpr int NoPaintTimeoutMs = 10000;

StartupPhases::StartupPhases() {
    mark("main_ns");
}

void StartupPhases::mark(const char* key) {
    stamps_.emplace_back(key, monotonicNs());
}

FirstShowProbe::FirstShowProbe(QApplication& app, QWidget& window, const StartupPhases& phases,
                               const int* messages)
    : app_(app), window_(window), phases_(phases), messages_(messages) {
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
    const long long shown = monotonicNs();
    const OwnUsage usage = ownUsage();
    for (const auto& [key, ns] : phases_.stamps()) std::printf("%s %lld\n", key, ns);
    std::printf(
        "first_show_ns %lld\ncpu_ns %lld\npeak_bytes %.0f\nprivate_bytes %.0f\nmessages %d\n",
        shown, static_cast<long long>(usage.cpuSeconds * 1e9), usage.peakBytes, usage.privateBytes,
        messages_ ? *messages_ : 0);
    std::fflush(stdout);
    app_.quit();
}

}  // namespace tornelle::bench
