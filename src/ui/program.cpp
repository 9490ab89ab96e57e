#include "ui/program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/app_folder_message.h"
#include "app/command_line.h"
#include "core/crash_dumps.h"
#include "core/ending_signals.h"
#include "core/program_folder.h"
#include "core/shown_path.h"
#include "ui/desktop_application.h"
#include "ui/form1.h"
#include "ui/platform_ports.h"
#include "ui/running_copy.h"
#include "ui/shutdown_sequence.h"
#include "ui/shutdown_signals.h"
#include "ui/toolbar_images.h"
#include "ui/window_style.h"

namespace tornelle {
namespace {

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
    keepMemoryOutOfDumps();
    if (const auto answer = commandLineAnswer(argc, argv, TORNELLE_VERSION)) {
        std::fputs(answer->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    ignoreFileSizeSignal();

    // Qt sees no options: beyond --help and --version the program has no
    // command line.
    static char fallbackName[] = "tornelle";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    const std::unique_ptr<QApplication> app = makeDesktopApplication(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Tornelle"));
    QApplication::setApplicationVersion(QStringLiteral(TORNELLE_VERSION));
    // The installed desktop entry and icon carry this name.
    QApplication::setDesktopFileName(QStringLiteral("org.tornelle.Tornelle"));
    QApplication::setWindowIcon(tornelleIcon());
    useWindowStyle();
    QTranslator qtTranslation;
    installQtTranslation(qtTranslation);

    ShutdownSequence shutdown;
    ShutdownSignals endingSignals;
    QObject::connect(&endingSignals, &ShutdownSignals::received, &shutdown,
                     &ShutdownSequence::request);

    const Text ownFolder = programFolder();
    const AppFolderChoice folderChoice = chooseAppFolder(ownFolder);
    if (folderChoice.refusal != FolderRefusal::None) {
        MessageDialogs().inform(appFolderMessage(folderChoice));
        return 1;
    }
    Form1 window(folderChoice.folder, nullptr, nullptr, nullptr, nullptr,
                 appFolderNote(folderChoice, ownFolder));
    const Text& folder = window.state().AppDir;
    if (window.startEnded()) return 0;
    if (window.folderRefused()) return 1;
    if (window.folderInUse()) {
        if (bringRunningCopyToFront(folder)) return 0;
        MessageDialogs().inform(u"このフォルダーでは Tornelle がすでに起動しています。" +
                                Text(CRLF) + shownPath(folder));
        return 1;
    }
    // A later copy is answered from the first paint on.
    std::unique_ptr<RunningCopyServer> server;
    QObject::connect(&window, &Form1::firstPainted, &window, [&] {
        server = std::make_unique<RunningCopyServer>(folder, [&window] { window.bringToFront(); });
    });
    if (shutdown.requested()) {
        window.closeForEnding();
        return 0;
    }
    shutdown.setWindow(&window);
    // The end of the desktop session saves as closing the window does.
    QObject::connect(app.get(), &QGuiApplication::commitDataRequest, &window,
                     [&shutdown, &window](QSessionManager&) {
                         if (QApplication::activeModalWidget()) {
                             shutdown.request();
                         } else {
                             window.closeForEnding();
                         }
                     });
    // So does an end of the event loop that did not come from the window.
    QObject::connect(app.get(), &QCoreApplication::aboutToQuit, &window,
                     [&window] { window.closeForEnding(); });

    windowToSaveAtExit = &window;
    static const bool atExitSet = std::atexit(saveIfEndedUnclosed) == 0;
    (void)atExitSet;
    window.show();
    const int status = QApplication::exec();
    windowToSaveAtExit = nullptr;
    return status;
}

}  // namespace tornelle
