// Ends the program as the close box does. A box or dialog still open is
// cancelled first, as a user would, so its handler finishes before the
// window closes; until the window exists, every box of the start-up is.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tornelle {

class ShutdownSequence final : public QObject {
  public:
    ShutdownSequence();
    void request();
    bool requested() const { return requested_; }
    // The window to close once no box is open.
    void setWindow(QWidget* window) { window_ = window; }

  private:
    void step();

    QTimer timer_;
    QPointer<QWidget> window_;
    bool requested_ = false;
};

}  // namespace tornelle
