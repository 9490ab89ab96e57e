// The ending signals (core/ending_signals.h) as a Qt signal in the event
// loop.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace tornelle {

class ShutdownSignals final : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers; one object at a time. Needs the application
    // object.
    ShutdownSignals();
    // Gives the signals back their default handling.
    ~ShutdownSignals() override;

  signals:
    void received();

  private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tornelle
