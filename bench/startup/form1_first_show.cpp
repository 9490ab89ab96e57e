// tornelle's start-up, timed to the first paint of its main window: the
// window is made as main makes it, on the program folder given as the first
// argument (main uses the folder of the program file). Message boxes are
// answered at once and counted, so a start-up that would show one never
// waits for a user; the runner rejects such a run. With a passphrase as the
// second argument, the passphrase box of a sealed folder is answered with
// it, once; any other passphrase box counts as a message.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/sealed_file.h"
#include "startup/first_show.h"
#include "ui/form1.h"

namespace {

class AnsweringDialogs final : public tornelle::Dialogs {
  public:
    explicit AnsweringDialogs(std::optional<std::string> passphrase)
        : passphrase_(std::move(passphrase)) {}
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
    std::unique_ptr<tornelle::SecretBytes> askPassphrase(const tornelle::Text&) override {
        if (!passphrase_) {
            ++shown;
            return nullptr;
        }
        auto answer = tornelle::secretCopy(*passphrase_);
        passphrase_.reset();  // a second box means the first answer did not open the files
        return answer;
    }
    std::unique_ptr<tornelle::SecretBytes> askNewPassphrase(const tornelle::Text&) override {
        ++shown;
        return nullptr;
    }
    int shown = 0;

  private:
    std::optional<std::string> passphrase_;
};

}  // namespace

int main(int argc, char* argv[]) {
    tornelle::bench::StartupPhases phases;
    QApplication app(argc, argv);
    phases.mark("qapplication_ns");
    if (argc != 2 && argc != 3) {
        std::fputs("usage: tornelle_first_show <program folder> [passphrase]\n", stderr);
        return 1;
    }
    // As main does.
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslation);
    }
    AnsweringDialogs dialogs(argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt);
    tornelle::Form1 window(tornelle::fromUtf8(argv[1]), &dialogs);
    phases.mark("window_ns");  // built, Form_Load run
    tornelle::bench::FirstShowProbe probe(app, window, phases, &dialogs.shown);
    window.show();
    phases.mark("show_ns");
    return app.exec();
}
