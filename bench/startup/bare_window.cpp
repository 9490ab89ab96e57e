// The floor of the start-up benchmark: a bare Qt Widgets program, a main
// window holding one label, timed to its first paint like tornelle. With the
// argument "list" the window holds instead a list of the 501 site names of
// the bench folder, in tornelle's window size, its rows of one height as in
// tornelle: what showing them alone costs.
// With "japanese" the one label reads in Japanese, in the font of tornelle's
// windows, so the floor also loads the CJK font that any window of a
// Japanese interface needs, and the same face as tornelle. With "resident"
// it shows that window and stays open until it is stopped: the other Qt
// program of the desktop that the start-up runner keeps beside its runs.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <cstring>

#include "fixtures/full_capacity.h"
#include "startup/first_show.h"
#include "ui/window_font.h"

namespace {

QWidget* siteList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setUniformItemSizes(true);
    for (int i = 0; i < tornelle::bench::BenchRecords; ++i) {
        const tornelle::Text site = tornelle::bench::benchRecord(i)[tornelle::Site];
        list->addItem(QString::fromUtf16(site.data(), static_cast<qsizetype>(site.size())));
    }
    return list;
}

}  // namespace

int main(int argc, char* argv[]) {
    tornelle::bench::StartupPhases phases;
    QApplication app(argc, argv);
    phases.mark("qapplication_ns");
    const bool list = argc == 2 && std::strcmp(argv[1], "list") == 0;
    const bool resident = argc == 2 && std::strcmp(argv[1], "resident") == 0;
    const bool japanese = resident || (argc == 2 && std::strcmp(argv[1], "japanese") == 0);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tornelle"));
    if (list) {
        window.setCentralWidget(siteList(&window));
        window.resize(441, 467);  // tornelle's inner size when it opens
    } else if (japanese) {
        window.setFont(tornelle::windowFont(tornelle::desktopScale()));
        window.setCentralWidget(new QLabel(QStringLiteral("トルネル 辞書"), &window));
    } else {
        window.setCentralWidget(new QLabel(QStringLiteral("Tornelle"), &window));
    }
    phases.mark("window_ns");
    if (resident) {
        window.show();
        return app.exec();
    }
    tornelle::bench::FirstShowProbe probe(app, window, phases);
    window.show();
    phases.mark("show_ns");
    return app.exec();
}
