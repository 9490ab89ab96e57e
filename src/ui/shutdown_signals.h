// SIGTERM, SIGINT and SIGHUP ask the program to end the normal way: the
// handler only writes to a pipe, and the event loop reads it and says so.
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
    void drain();

    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tornelle
