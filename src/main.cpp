#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/program_folder.h"
#include "ui/form1.h"
#include "ui/toolbar_images.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tornelle"));
    QApplication::setApplicationVersion(QStringLiteral(TORNELLE_VERSION));
    // The installed desktop entry and icon carry this name.
    QApplication::setDesktopFileName(QStringLiteral("org.tornelle.Tornelle"));
    QApplication::setWindowIcon(tornelle::tornelleIcon());
    // Qt's own dialogs speak Japanese like the rest of the program.
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslation);
    }
    tornelle::Form1 window(tornelle::appFolder(tornelle::programFolder()));
    window.show();
    return app.exec();
}
