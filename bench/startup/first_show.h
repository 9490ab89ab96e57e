// What the start-up children share: they stamp the phases of their start-up,
// report them with what they have used of the machine when their main
// window is first painted (shown and laid out), and quit at once.
#pragma once

#include <QObject>
#include <utility>
#include <vector>

class QApplication;
class QWidget;

namespace tornelle::bench {

// The moments a child reaches, on the clock the runner shares
// (startup/own_clock.h). Made first thing in main, which it stamps as
// "main_ns".
class StartupPhases {
  public:
    StartupPhases();
    void mark(const char* key);
    const std::vector<std::pair<const char*, long long>>& stamps() const { return stamps_; }

  private:
    std::vector<std::pair<const char*, long long>> stamps_;
};

// Watches every widget of `window`; on the first paint of any of them it
// lets that paint finish, then prints on stdout "<key> <ns>" for each phase
// and "first_show_ns <ns>", the child's own CPU time and memory then
// ("cpu_ns", "peak_bytes", "private_bytes") and "messages <n>", and quits
// the application. Quits with status 2 when no paint comes within ten
// seconds.
class FirstShowProbe final : public QObject {
  public:
    FirstShowProbe(QApplication& app, QWidget& window, const StartupPhases& phases,
                   const int* messages = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void report();
    QApplication& app_;
    QWidget& window_;
    const StartupPhases& phases_;
    const int* messages_;
    bool seen_ = false;
};

}  // namespace tornelle::bench
