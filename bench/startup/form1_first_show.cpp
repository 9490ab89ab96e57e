// tornelle's start-up, timed to the first paint of its main window: the
// window is made as main makes it, on the program folder given as the only
// argument (main uses the folder of the program file). Message boxes are
// answered at once and counted, so a start-up that would show one never
// waits for a user; the runner rejects such a run.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "startup/first_show.h"
#include "ui/form1.h"

namespace {

class AnsweringDialogs final : public tornelle::Dialogs {
  public:
    void inform(const tornelle::Text&) override { ++shown; }
    using tornelle::Dialogs::ask;
    bool ask(const tornelle::Text&, tornelle::Answer) override {
        ++shown;
        return false;
    }
    tornelle::Text input(const tornelle::Text&, const tornelle::Text&) override {
        ++shown;
        return {};
    }
    std::optional<tornelle::SaveChoice> askSaveFile(const tornelle::SaveQuestion&) override {
        ++shown;
        return std::nullopt;
    }
    int shown = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    tornelle::bench::StartupPhases phases;
    QApplication app(argc, argv);
    phases.mark("qapplication_ns");
    if (argc != 2) {
        std::fputs("usage: tornelle_first_show <program folder>\n", stderr);
        return 1;
    }
    // As main does.
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslation);
    }
    AnsweringDialogs dialogs;
    tornelle::Form1 window(tornelle::fromUtf8(argv[1]), &dialogs);
    phases.mark("window_ns");  // built, Form_Load run
    tornelle::bench::FirstShowProbe probe(app, window, phases, &dialogs.shown);
    window.show();
    phases.mark("show_ns");
    return app.exec();
}
