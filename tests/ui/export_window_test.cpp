// "CSVに書き出す…" through the real window: the site list's context menu and
// Ctrl+E, with the save dialog answered through the dialogs port.

#include <QApplication>
#include <QFileDialog>

#include "list_menu.h"
#include "started_form.h"
#include "support/owner_only.h"
#include "ui/platform_ports.h"

namespace tornelle::test {
namespace {

// Drives the CSV export from the real main window and checks the file, the questions and the
// messages that come out of it. A test starts the form with two known sites, queues a save choice
// and a yes or no in the scripted dialogs, then triggers the export by menu or key. The choice and
// the answer must be queued before the trigger, because the export asks for both while it runs.
// The warning text and the two expected CSV texts below are shared by the tests. The last test
// leaves the window out and answers the real save dialog instead.
const Text Warning =
    u"書き出すCSVファイルには、すべてのパスワードが暗号化されずにそのまま書き込まれます。\r\n"
    u"パスワード管理ソフトに読み込ませたら、すぐに削除してください。\r\n"
    u"表計算ソフトでは開かないでください。「=」「+」「-」「@"
    u"」で始まる項目が数式として実行されるおそれ"
    u"があります。\r\n\r\n続けますか？";

// Two sites in data.dat, the first with a line break in its memo.
void startWithTwoSites(StartedForm& s) {
    // The memo holds a backslash and an n as two characters, the data file's form of a line break;
    // both expected exports turn it into CR LF. The doubled quote stands for one quote, so the
    // second password is q"2.
    s.dir.write("data.dat",
                cp932(u"\"example.com\",\"taro\",\"p,1\",\"山田\",\"\",\"\",\"\",\"\",\"a\\nb\"\r\n"
                      u"\"銀行\",\"hanako\",\"q\"\"2\",\"\",\"\",\"\",\"\",\"090\",\"\"\r\n"));
    s.startAndShow();
    ASSERT_EQ(s.entries(), QStringList({"example.com", u"銀行"_qs}));
    // Drops what the start itself reported, so that the tests can compare the whole message list
    // with the export's own message.
    s.dialogs.messages.clear();
}

// Here a value is quoted just when it holds a comma, a quote or a line break. A site name such as
// example.com also becomes an https address, while 銀行 leaves login_uri empty. Name and Num have no
// column of their own and go into fields with their labels.
const std::string BitwardenCsv =
    "folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,login_password,"
    "login_totp\r\n"
    ",,login,example.com,\"a\r\nb\",Name: 山田,0,https://example.com,taro,\"p,1\",\r\n"
    ",,login,銀行,,Num: 090,0,,hanako,\"q\"\"2\",\r\n";

// In this layout all values are quoted, empty ones too. Name, Num and Memo share the Notes column,
// each behind its label, with CR LF between them.
const std::string KeePassXCCsv =
    "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\r\n"
    "\"Tornelle\",\"example.com\",\"taro\",\"p,1\",\"https://example.com\",\"Name: 山田\r\nMemo: "
    "a\r\nb\"\r\n"
    "\"Tornelle\",\"銀行\",\"hanako\",\"q\"\"2\",\"\",\"Num: 090\"\r\n";

// Opens the site list's context menu and clicks its export entry, the
// first of the menu; encryption is off, so it offers to turn it on.
void exportFromMenu(StartedForm& s) {
    EXPECT_EQ(clickListMenu(s, u"CSVに書き出す…"_qs),
              QStringList({u"CSVに書き出す…"_qs, u"データを暗号化…"_qs}));
}

// The window's key reaches only the active window.
void activate(StartedForm& s) {
    s.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.form.get()));
}

void exportWithKeys(StartedForm& s) {
    activate(s);
    s.key("List1", Qt::Key_E, Qt::ControlModifier);
}

TEST(ExportWindow, MenuAndCtrlEWriteEachLayout) {
    const struct {
        const char* how;
        void (*run)(StartedForm&);
        int type;
        // The index into the types offered: 0 picks the Bitwarden layout and 1 KeePassXC, so it
        // must match the order of the list checked below.
        const std::string& expected;
    } cases[] = {{"menu", exportFromMenu, 0, BitwardenCsv},
                 {"menu", exportFromMenu, 1, KeePassXCCsv},
                 {"Ctrl+E", exportWithKeys, 0, BitwardenCsv},
                 {"Ctrl+E", exportWithKeys, 1, KeePassXCCsv}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " type " + std::to_string(c.type));
        // A fresh form and folder for each case, so that the counts start at zero and no file of
        // an earlier case can pass for this one's.
        StartedForm s;
        startWithTwoSites(s);
        const Text path = s.dir.appDir() + u"書き出し.csv";
        s.dialogs.saves = {SaveChoice{path, c.type}};
        s.dialogs.answers = {true};
        c.run(s);

        ASSERT_EQ(s.dialogs.saveQuestions.size(), 1u);
        const SaveQuestion& asked = s.dialogs.saveQuestions[0];
        EXPECT_EQ(asked.title, u"CSVに書き出す");
        EXPECT_EQ(asked.types,
                  (std::vector<Text>{u"Bitwarden CSV (*.csv)", u"KeePassXC CSV (*.csv)"}));
        EXPECT_EQ(asked.suffix, u"csv");
        EXPECT_EQ(s.dialogs.questions, std::vector<Text>{Warning});
        EXPECT_EQ(s.dir.read("書き出し.csv"), c.expected);
        // The file holds the passwords in clear text, so its access rights are checked as well as
        // its contents.
        expectOwnerOnly(s.dir.file("書き出し.csv"));
        EXPECT_EQ(s.dialogs.messages,
                  std::vector<Text>{u"2件のサイトをCSVファイル[" + path + u"]に書き出しました。"});
    }
}

// Ctrl+E with the focus in each kind of control of the window, the one-line
// fields and the dice's edit included: on a Linux desktop's key bindings
// (the X11 platform's, where ctest runs this again) they have a Ctrl+E of
// their own.
TEST(ExportWindow, CtrlEExportsWhereverTheFocusIs) {
    StartedForm s;
    startWithTwoSites(s);
    activate(s);
    const char* const places[] = {"Text1_0", "Text1_1", "Text1_6",  "Text1_8",
                                  "Text2",   "Combo1",  "Command2", "Command1_1",
                                  "List1",   "File1",   "Text5",    "Check1"};
    for (const char* place : places) {
        SCOPED_TRACE(place);
        // One form serves all the places, so each export gets a file name of its own; a file left
        // by the previous place could otherwise hide a key that did nothing.
        const Text name = u"focus-" + fromQt(QString::fromLatin1(place)) + u".csv";
        s.dialogs.saves = {SaveChoice{s.dir.appDir() + name, 0}};
        s.dialogs.answers = {true};
        s.find<QWidget>(place)->setFocus();
        // The key goes to whichever widget really took the focus, which need not be the named one
        // if that hands its focus on.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(s.dir.read(toUtf8(name)), BitwardenCsv);
    }
}

TEST(ExportWindow, DecliningOrCancellingWritesNothing) {
    StartedForm s;
    startWithTwoSites(s);
    const Text path = s.dir.appDir() + u"out.csv";

    // Cancelled save dialog: no warning either.
    exportWithKeys(s);
    // No save choice was queued, which the scripted dialog answers as a cancel.
    EXPECT_EQ(s.dialogs.saveQuestions.size(), 1u);
    EXPECT_TRUE(s.dialogs.questions.empty());

    // The warning answered No.
    s.dialogs.saves = {SaveChoice{path, 0}};
    s.dialogs.answers = {false};
    exportFromMenu(s);
    // Exactly one warning in the list also proves that the cancelled export above did not ask.
    EXPECT_EQ(s.dialogs.questions, std::vector<Text>{Warning});
    EXPECT_FALSE(s.dir.exists("out.csv"));
    EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(ExportWindow, FailedWriteIsReported) {
    StartedForm s;
    startWithTwoSites(s);
    // Two ways to fail: a path whose folder does not exist, and a path that is itself a folder.
    const struct {
        Text path;
    } cases[] = {{s.dir.appDir() + u"no such folder/out.csv"}, {s.dir.appDir() + u"Dic"}};
    for (const auto& c : cases) {
        s.dialogs.messages.clear();
        s.dialogs.saves = {SaveChoice{c.path, 1}};
        s.dialogs.answers = {true};
        exportWithKeys(s);
        EXPECT_EQ(
            s.dialogs.messages,
            std::vector<Text>{u"CSVファイル[" + c.path +
                              u"]に書き出せませんでした。\r\nファイルは書き出す前のままです。"});
    }
    // A failed export must not leave the missing folder behind either.
    EXPECT_FALSE(s.dir.exists("no such folder"));
}

// A write whose new file took the name is there even when its flush failed:
// the export never says the file is as it was then, so that the user knows
// a file with every password exists and deletes it.
TEST(ExportWindow, AFlushNotConfirmedStillSaysTheFileWasWritten) {
    StartedForm s;
    startWithTwoSites(s);
    s.dialogs.messages.clear();
    const Text path = s.dir.appDir() + u"out.csv";
    s.dialogs.saves = {SaveChoice{path, 1}};
    s.dialogs.answers = {true};
    s.files.fail(FileStep::FlushFolder);
    exportWithKeys(s);
    EXPECT_EQ(s.dialogs.messages,
              std::vector<Text>{u"2件のサイトをCSVファイル[" + path +
                                u"]に書き出しました。\r\n"
                                u"ただし、ディスクに届いたかを確かめられませんでした。"});
    EXPECT_TRUE(s.dir.exists("out.csv"));
}

// The port's own dialog: the types offered, the suffix, and the answer.
TEST(ExportWindow, SaveDialogGivesThePathAndTheTypeChosen) {
    TempDir dir;
    // Given without a suffix, so that the .csv expected in the answer can come from the dialog's
    // default suffix alone.
    const QString chosen = QString::fromStdString((dir.path() / "mine").string());
    MessageDialogs dialogs;
    // Queued first, since askSaveFile blocks in the dialog's own event loop until this answers it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), u"CSVに書き出す"_qs);
        EXPECT_EQ(box->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(box->nameFilters(),
                  QStringList({"Bitwarden CSV (*.csv)", "KeePassXC CSV (*.csv)"}));
        EXPECT_EQ(box->defaultSuffix(), "csv");
        box->selectNameFilter("KeePassXC CSV (*.csv)");
        box->selectFile(chosen);
        // QFileDialog makes accept protected while QDialog has it public; the call is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog*>(box)->accept();
    });
    const std::optional<SaveChoice> choice =
        dialogs.askSaveFile({u"CSVに書き出す",
                             u"tornelle.csv",
                             {u"Bitwarden CSV (*.csv)", u"KeePassXC CSV (*.csv)"},
                             u"csv"});
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, fromQt(chosen) + u".csv");
    EXPECT_EQ(choice->type, 1);

    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            box->reject();
    });
    EXPECT_FALSE(dialogs.askSaveFile({u"CSVに書き出す", u"a.csv", {u"A (*.csv)"}, u"csv"}));
}

}  // namespace
}  // namespace tornelle::test
