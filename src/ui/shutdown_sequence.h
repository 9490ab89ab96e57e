// Ends the program as the close box does. A box or dialog still open is
// cancelled first, as a user would, so its handler finishes before the
// window closes; until the window exists, every box of the start-up is.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "ui/form1.h"

namespace tornelle {

class ShutdownSequence final : public QObject {
  public:
    ShutdownSequence();
    void request();
    bool requested() const { return requested_; }
    // The window to close once no box is open; boxes its closing shows are
    // cancelled too, until it is closed.
    void setWindow(Form1* window) { window_ = window; }

  private:
    void step();

    QTimer timer_;
    QPointer<Form1> window_;
    bool requested_ = false;
};

}  // namespace tornelle
