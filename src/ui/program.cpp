#include "ui/program.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <utility>

#include "core/ending_signals.h"
#include "core/program_folder.h"
#include "ui/form1.h"
#include "ui/platform_ports.h"
#include "ui/running_copy.h"
#include "ui/shutdown_signals.h"

namespace tornelle {
namespace {

// Ends the program as the close box does. A box or dialog still open is
// cancelled first, as a user would, so its handler finishes before the
// window closes; until the window exists, every box of the start-up is.
class ShutdownSequence final : public QObject {
  public:
    ShutdownSequence() {
        connect(&timer_, &QTimer::timeout, this, &ShutdownSequence::step);
        timer_.setInterval(10);
    }
    void request() {
        requested_ = true;
        timer_.start();
    }
    bool requested() const { return requested_; }
    void setWindow(QWidget* window) { window_ = window; }

  private:
    void step() {
        if (QWidget* box = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(box)) {
                dialog->reject();
            } else {
                box->close();
            }
            return;
        }
        if (!window_) return;
        timer_.stop();
        window_->close();
    }

    QTimer timer_;
    QWidget* window_ = nullptr;
    bool requested_ = false;
};

// Qt's X11 connection ends the process with exit() when the display goes
// away; the window's shut-down then runs from here, without boxes.
Form1* windowToSaveAtExit = nullptr;

extern "C" void saveIfEndedUnclosed() {
    if (windowToSaveAtExit) std::exchange(windowToSaveAtExit, nullptr)->saveWithoutDisplay();
}

void installQtTranslation(QTranslator& translation) {
    // Qt's own dialogs speak Japanese like the rest of the program.
    if (translation.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translation);
    }
}

}  // namespace

int runProgram(int argc, char* argv[]) {
    ignoreFileSizeSignal();

    static char fallbackName[] = "tornelle";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication app(qtArgc, qtArgv);
    QTranslator qtTranslation;
    installQtTranslation(qtTranslation);

    ShutdownSequence shutdown;
    ShutdownSignals endingSignals;
    QObject::connect(&endingSignals, &ShutdownSignals::received, &shutdown,
                     &ShutdownSequence::request);

    Form1 window(programFolder());
    const Text& folder = window.state().AppDir;
    if (window.folderInUse()) {
        if (bringRunningCopyToFront(runningCopyChannel(folder))) return 0;
        MessageDialogs().inform(u"このフォルダーでは Tornelle がすでに起動しています。" +
                                Text(CRLF) + folder);
        return 1;
    }
    RunningCopyServer server(runningCopyChannel(folder), &window);
    if (shutdown.requested()) {
        window.close();
        return 0;
    }
    shutdown.setWindow(&window);
    // The end of the desktop session saves as closing the window does.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&shutdown, &window](QSessionManager&) {
                         if (QApplication::activeModalWidget()) {
                             shutdown.request();
                         } else {
                             window.close();
                         }
                     });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.close(); });

    windowToSaveAtExit = &window;
    static const bool atExitSet = std::atexit(saveIfEndedUnclosed) == 0;
    (void)atExitSet;
    window.show();
    const int status = app.exec();
    windowToSaveAtExit = nullptr;
    return status;
}

}  // namespace tornelle
