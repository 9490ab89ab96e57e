// The floor that is tornelle's own window: the main window's widgets built
// by the program's own code, with their captions, fonts and images, showing
// what tornelle's first frame shows: the site list filled with the 501 names
// of the bench folder, the memo panel with the memo of the bench folder's
// settings and the fields empty, each through the port that start-up fills
// it through; no procedure of the program runs, no file is read. What Qt
// itself needs to paint this window, timed like tornelle.
#include <QApplication>

#include "core/settings.h"
#include "core/stored_form.h"
#include "fixtures/full_capacity.h"
#include "startup/first_show.h"
#include "ui/form1_window.h"

int main(int argc, char* argv[]) {
    tornelle::bench::StartupPhases phases;
    QApplication app(argc, argv);
    phases.mark("qapplication_ns");
    tornelle::Form1Window window;
    tornelle::Form1Controls& controls = window.controls();
    for (int i = 0; i < tornelle::bench::BenchRecords; ++i)
        controls.List1->add(tornelle::bench::benchRecord(i)[tornelle::Site]);
    for (tornelle::TextBox* field : controls.Text1) field->setText({});
    // The bench folder's settings are the first run's, with its memo.
    controls.Text2->setText(tornelle::fromStoredForm(tornelle::DefaultMemoText).text);
    phases.mark("window_ns");
    tornelle::bench::FirstShowProbe probe(app, window, phases);
    window.show();
    phases.mark("show_ns");
    return app.exec();
}
