// The QApplication of the program, made where a desktop may be missing.
#pragma once

#include <QApplication>
#include <memory>

namespace tornelle {

// Makes the application. When Qt can open no window system (a session
// without a display: SSH, cron), Qt would end the process with abort();
// instead one line on standard error says that a graphical desktop is
// needed, and the process exits with status 1. What Qt reports while it
// starts is passed on as usual once it has started.
std::unique_ptr<QApplication> makeDesktopApplication(int& argc, char** argv);

}  // namespace tornelle
