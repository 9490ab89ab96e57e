// The floor that is tornelle's own window: the main window's widgets built
// by the program's own code, with their captions, fonts and images, and the
// site list filled with the 501 names of the bench folder through the port
// that start-up fills it through; no procedure of the program runs, no file
// is read. What Qt itself needs to paint this window, timed like tornelle.
#include <QApplication>

#include "fixtures/full_capacity.h"
#include "startup/first_show.h"
#include "ui/form1_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tornelle::Form1Window window;
    tornelle::ListBox& sites = *window.controls().List1;
    for (int i = 0; i < tornelle::bench::BenchRecords; ++i)
        sites.add(tornelle::bench::benchRecord(i)[tornelle::Site]);
    tornelle::bench::FirstShowProbe probe(app, window);
    window.show();
    return app.exec();
}
