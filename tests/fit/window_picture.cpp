// Writes a picture of the main window, started on a given folder, in the
// setting of the environment (see settings.h); scripts/screenshot runs it
// once per setting. A few fields are filled so that the picture shows
// descenders, capitals and kanji in the boxes.
// Usage: window_picture <folder> <picture.png>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <cstdio>

#include "core/text.h"
#include "fit/settings.h"
#include "ui/form1.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_picture <folder> <picture.png>\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tornelle::test::applyDesktopSetting();
    tornelle::Form1 window(tornelle::fromUtf8(argv[1]));
    const char* fields[][2] = {{"Text1_0", "写真共有サイト"},
                               {"Text1_1", "FamilyBasic9243"},
                               {"Text1_2", "QYWO7MFj"},
                               {"Text1_3", "山田花子"}};
    for (const auto& [name, text] : fields) {
        if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name)))
            edit->setText(QString::fromUtf8(text));
    }
    if (auto* list = window.findChild<QListWidget*>(QStringLiteral("List1")))
        list->setCurrentRow(0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    QTest::qWait(200);  // the list lays itself out in batches
    if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
    return 0;
}
