// The real program, run exactly as main runs it, with a hand for the tests:
// it reads commands on its standard input, acts in the window as a user
// would, and says on its standard output what it did and saw.
//
//   out: "shown" once the main window is on the screen; "box <text>" for
//        every message box (which it then answers with its first button,
//        or the one an "answer" named);
//        "dialog <name>" for any other modal window (left open);
//        "done <command>" after each command.
//   in:  answer <button>    the next box that has this button is answered so;
//                           "answer -" leaves the next box open, "answer
//                           enter" presses Enter on it
//        move               selects the first site and moves it down
//        memo <text>        puts the text into the memo panel
//        clear              presses クリア; "memo <the Memo field's text>"
//        register <site>    types the site name and registers
//        type <field> <text> clicks into the line edit of that object name
//                           (Text1_1 is ID), empties it and types the text
//        select <site>      clicks the site's row in the list
//                           ("missing <site>" when there is none)
//        press <key>        clicks the toolbar button of that key (regist,
//                           remove, up, down, rename ...); its "done" comes
//                           once the boxes it opened are closed
//        typein <text>      the next input box gets the text typed into it
//                           (a passphrase box too: "passphrase" then)
//        cancel             cancels the modal dialog open now
//                           and Enter
//        sites              "sites <row>|<row>|..." as the list shows them
//        setup              opens the Setup dialog (it stays open)
//        export <path>      exports the records as CSV, choosing this path
//                           in the save dialog
//        combos             "combo <accessible name>=<shown text>" for every
//                           combo box of the windows on the screen
//        choose <name> <i>  selects entry i of the combo box of that
//                           accessible name
//        decoy              shows and activates a second window of its own
//        active             "active <object name of the active window>"
//        facts              the window title, the arguments, the layout
//                           direction and the style sheet; on Linux
//                           whether the process is dumpable
//        descriptors        on Linux "descriptors <fd> <fd> ...": the
//                           descriptors it holds open (a test may not read
//                           them in /proc: the program is not dumpable)
//        mapped <text>      on Linux "mapped yes" or "mapped no": whether a
//                           line of its memory map holds the text
//        close              closes the main window
//        quit               asks the application to quit
//        session            the desktop session's end: the commit request
//                           the platform sends when the user logs off
//        exit               ends the event loop, leaving the windows open
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <thread>
#else
#include <dirent.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <fstream>
#include <string>
#endif

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSessionManager>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/program.h"

namespace {

void say(const QString& line) {
    QString oneLine = line;
    oneLine.replace(u'\n', u' ');
    std::printf("%s\n", oneLine.toUtf8().constData());
    std::fflush(stdout);
}

QMainWindow* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("Form1") && w->isVisible())
            return qobject_cast<QMainWindow*>(w);
    }
    return nullptr;
}

class Hand final : public QObject {
  public:
    Hand() {
#ifdef _WIN32
        // Lines, not CR LF: the tests read what a POSIX program writes.
        _setmode(_fileno(stdout), _O_BINARY);
        // Qt cannot watch a pipe on Windows: a thread reads it and hands
        // the bytes to the event loop. It stays blocked to the end.
        std::thread([this] {
            char bytes[4096];
            DWORD n = 0;
            while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), bytes, sizeof bytes, &n, nullptr) &&
                   n > 0) {
                QByteArray read(bytes, static_cast<qsizetype>(n));
                QMetaObject::invokeMethod(this, [this, read] { take(read); });
            }
        }).detach();
#else
        connect(&input_, &QSocketNotifier::activated, this, [this] {
            char bytes[4096];
            const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (n <= 0) {
                input_.setEnabled(false);
                return;
            }
            take(QByteArray(bytes, n));
        });
#endif
        connect(&watch_, &QTimer::timeout, this, &Hand::look);
        watch_.start(20);
    }

  private:
    void look() {
        if (!shown_ && mainWindow()) {
            shown_ = true;
            say(QStringLiteral("shown"));
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* input = qobject_cast<QInputDialog*>(modal); input && typeIn_) {
            if (auto* edit = input->findChild<QLineEdit*>()) {
                say(QStringLiteral("input ") + input->labelText());
                edit->selectAll();
                QTest::keyClicks(edit, *typeIn_);
                typeIn_.reset();
                QTest::keyClick(edit, Qt::Key_Return);
                return;
            }
        }
        if (modal && modal->objectName() == QStringLiteral("PassphraseBox") && typeIn_) {
            if (auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("Passphrase"))) {
                say(QStringLiteral("passphrase"));
                QTest::keyClicks(edit, *typeIn_);
                typeIn_.reset();
                QTest::keyClick(edit, Qt::Key_Return);
                return;
            }
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box == heldBox_) return;
            say(QStringLiteral("box ") + box->text());
            if (answer_ == QStringLiteral("-")) {
                heldBox_ = box;  // left open, as a user away from the screen
                answer_.clear();
                return;
            }
            if (answer_ == QStringLiteral("enter")) {
                answer_.clear();
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            QAbstractButton* button = box->buttons().first();
            for (QAbstractButton* named : box->buttons()) {
                if (!answer_.isEmpty() && named->text() == answer_) {
                    button = named;
                    answer_.clear();
                }
            }
            button->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal);
                   files && !exportPath_.isEmpty()) {
            files->selectFile(std::exchange(exportPath_, QString()));
            static_cast<QDialog*>(files)->accept();
        } else if (modal && modal != reportedDialog_) {
            reportedDialog_ = modal;
            say(QStringLiteral("dialog ") + modal->objectName());
        }
    }

    void take(const QByteArray& bytes) {
        pending_.append(bytes);
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending_.left(end));
            pending_.remove(0, end + 1);
            // Commands run from the event loop, so one that opens a modal
            // window does not hold up the reading of the next.
            QTimer::singleShot(0, this, [this, line] { run(line); });
        }
    }

    template <typename W>
    W* find(const char* name) {
        QMainWindow* window = mainWindow();
        return window ? window->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }

    static std::vector<QComboBox*> shownComboBoxes() {
        std::vector<QComboBox*> found;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            for (QComboBox* combo : window->findChildren<QComboBox*>())
                if (combo->isVisible()) found.push_back(combo);
        }
        return found;
    }

    // The main window, made the active one (without a window manager, the
    // X server gives no window the focus of itself).
    QMainWindow* activeMainWindow() {
        QMainWindow* window = mainWindow();
        if (!window) return nullptr;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) say(QStringLiteral("not active"));
        return window;
    }

    void press(const char* toolbarKey) {
        if (auto* button = find<QToolButton>(toolbarKey)) QTest::mouseClick(button, Qt::LeftButton);
    }

    bool clickRow(const QString& site) {
        auto* list = find<QListWidget>("List1");
        if (!list) return false;
        const QList<QListWidgetItem*> rows = list->findItems(site, Qt::MatchExactly);
        if (rows.isEmpty()) return false;
        list->scrollToItem(rows.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(rows.first()).center());
        return list->currentItem() == rows.first();
    }

#ifdef __linux__
    // " <fd> <fd> ...", without the descriptor that lists them.
    static QString openDescriptors() {
        QString list;
        DIR* fds = ::opendir("/proc/self/fd");
        if (!fds) return list;
        while (const dirent* entry = ::readdir(fds)) {
            const int fd = std::atoi(entry->d_name);
            if (entry->d_name[0] != '.' && fd != ::dirfd(fds)) list += u' ' + QString::number(fd);
        }
        ::closedir(fds);
        return list;
    }

    static bool isMapped(const std::string& text) {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
#endif

    void run(const QString& line) {
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        if (command == QStringLiteral("answer")) {
            answer_ = argument;
        } else if (command == QStringLiteral("move")) {
            if (auto* list = find<QListWidget>("List1")) {
                const QPoint at = list->visualItemRect(list->item(0)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            }
            press("down");
        } else if (command == QStringLiteral("memo")) {
            if (auto* memo = find<QPlainTextEdit>("Text2")) memo->setPlainText(argument);
        } else if (command == QStringLiteral("clear")) {
            press("clear");
            if (auto* memo = find<QPlainTextEdit>("Text1_8"))
                say(QStringLiteral("memo ") + memo->toPlainText());
        } else if (command == QStringLiteral("register")) {
            if (auto* site = find<QLineEdit>("Text1_0")) site->setText(argument);
            say(QStringLiteral("done ") + command);  // the registration's box comes next
            press("regist");
            return;
        } else if (command == QStringLiteral("type")) {
            if (auto* edit = find<QLineEdit>(argument.section(u' ', 0, 0).toLatin1().constData())) {
                QTest::mouseClick(edit, Qt::LeftButton);
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, argument.section(u' ', 1));
            }
        } else if (command == QStringLiteral("select")) {
            if (!clickRow(argument)) say(QStringLiteral("missing ") + argument);
        } else if (command == QStringLiteral("press")) {
            press(argument.toLatin1().constData());
        } else if (command == QStringLiteral("typein")) {
            typeIn_ = argument;
        } else if (command == QStringLiteral("cancel")) {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        } else if (command == QStringLiteral("sites")) {
            QStringList rows;
            if (auto* list = find<QListWidget>("List1")) {
                for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
            }
            say(QStringLiteral("sites ") + rows.join(u'|'));
        } else if (command == QStringLiteral("export")) {
            exportPath_ = argument;
            say(QStringLiteral("done ") + command);  // the export's boxes come next
            if (QMainWindow* window = mainWindow())
                if (auto* action = window->findChild<QAction*>(QStringLiteral("ExportCsv")))
                    action->trigger();
            return;
        } else if (command == QStringLiteral("setup")) {
            say(QStringLiteral("done ") + command);
            press("setup");
            return;
        } else if (command == QStringLiteral("combos")) {
            for (QComboBox* combo : shownComboBoxes())
                say(QStringLiteral("combo ") + combo->accessibleName() + u'=' +
                    combo->currentText());
        } else if (command == QStringLiteral("choose")) {
            for (QComboBox* combo : shownComboBoxes()) {
                if (combo->accessibleName() == argument.section(u' ', 0, 0))
                    combo->setCurrentIndex(argument.section(u' ', 1).toInt());
            }
        } else if (command == QStringLiteral("keys")) {
            // As typed: to the widget with the focus, in the active window.
            if (QMainWindow* window = activeMainWindow()) {
                QWidget* focused = QApplication::focusWidget();
                QTest::keySequence(focused ? focused : window, QKeySequence(argument));
            }
        } else if (command == QStringLiteral("text")) {
            // The text a named control shows, in the main window or a dialog.
            QMainWindow* window = mainWindow();
            QWidget* w = window ? window->findChild<QWidget*>(argument) : nullptr;
            if (w) say(QStringLiteral("text ") + w->property("text").toString());
        } else if (command == QStringLiteral("focus")) {
            activeMainWindow();
            QWidget* focused = QApplication::focusWidget();
            say(QStringLiteral("focus ") + (focused ? focused->objectName() : QString()));
        } else if (command == QStringLiteral("clipboard")) {
            say(QStringLiteral("clipboard ") + QGuiApplication::clipboard()->text());
        } else if (command == QStringLiteral("decoy")) {
            decoy_ = std::make_unique<QWidget>();
            decoy_->setObjectName(QStringLiteral("decoy"));
            decoy_->setAttribute(Qt::WA_QuitOnClose, false);
            decoy_->show();
            decoy_->activateWindow();
            if (!QTest::qWaitForWindowActive(decoy_.get())) say(QStringLiteral("decoy not active"));
        } else if (command == QStringLiteral("active")) {
            QWidget* active = QApplication::activeWindow();
            say(QStringLiteral("active ") + (active ? active->objectName() : QString()));
        } else if (command == QStringLiteral("facts")) {
            QMainWindow* window = mainWindow();
            say(QStringLiteral("title ") + (window ? window->windowHandle()->title() : QString()));
            say(QStringLiteral("arguments ") + QCoreApplication::arguments().join(u' '));
            say(QStringLiteral("direction ") +
                (QGuiApplication::isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr")));
            say(QStringLiteral("stylesheet ") + qApp->styleSheet());
#ifdef __linux__
            say(QStringLiteral("dumpable ") + QString::number(::prctl(PR_GET_DUMPABLE)));
#endif
#ifdef __linux__
        } else if (command == QStringLiteral("descriptors")) {
            say(QStringLiteral("descriptors") + openDescriptors());
        } else if (command == QStringLiteral("mapped")) {
            say(QStringLiteral("mapped ") +
                (isMapped(argument.toStdString()) ? QStringLiteral("yes") : QStringLiteral("no")));
#endif
        } else if (command == QStringLiteral("quit")) {
            QCoreApplication::quit();
        } else if (command == QStringLiteral("session")) {
            // The application's one session manager, as the platform hands
            // it over with the request.
            if (auto* manager = qApp->findChild<QSessionManager*>())
                emit qApp->commitDataRequest(*manager);
            else
                say(QStringLiteral("no session manager"));
        } else if (command == QStringLiteral("exit")) {
            QCoreApplication::exit(0);
        } else if (command == QStringLiteral("close")) {
            if (QMainWindow* window = mainWindow()) window->close();
        }
        say(QStringLiteral("done ") + command);
    }

#ifndef _WIN32
    QSocketNotifier input_{STDIN_FILENO, QSocketNotifier::Read};
#endif
    QTimer watch_;
    QByteArray pending_;
    std::unique_ptr<QWidget> decoy_;
    // Guarded: a dialog opened anew may take the place of one that closed.
    QPointer<QWidget> reportedDialog_;
    QString answer_;
    QString exportPath_;
    std::optional<QString> typeIn_;
    QPointer<QMessageBox> heldBox_;
    bool shown_ = false;
};

// Reachable to the end, as the process is ended by the tests in many ways.
Hand* hand = nullptr;

void startHand() {
    hand = new Hand;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startHand)

int main(int argc, char* argv[]) {
    return tornelle::runProgram(argc, argv);
}
