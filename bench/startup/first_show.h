// What both start-up children share: they report the moment their main
// window was first painted (shown and laid out) and quit at once.
#pragma once

#include <QObject>

class QApplication;
class QWidget;

namespace tornelle::bench {

// Watches every widget of `window`; on the first paint of any of them it
// lets that paint finish, prints "first_show_ns <CLOCK_MONOTONIC ns>" and
// "messages <n>" on stdout, and quits the application. Quits with status 2
// when no paint comes within ten seconds.
class FirstShowProbe final : public QObject {
  public:
    FirstShowProbe(QApplication& app, QWidget& window, const int* messages = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void report();
    QApplication& app_;
    QWidget& window_;
    const int* messages_;
    bool seen_ = false;
};

}  // namespace tornelle::bench
