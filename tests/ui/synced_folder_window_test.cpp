// The window on a folder that a sync engine shares with another machine:
// what the other machine wrote meanwhile is merged in, never lost.
#include <QPlainTextEdit>
#include <filesystem>
#include <functional>

#include "core/settings.h"
#include "started_form.h"
#include "window_waits.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

constexpr TextView Stamp = u"登録日2026/12/22";

// A record line with a site, an ID and a memo.
std::string line(TextView site, TextView id, TextView memo = u"") {
    return cp932(u"\"" + Text(site) + u"\",\"" + Text(id) + u"\",\"\",\"\",\"\",\"\",\"\",\"\",\"" +
                 Text(memo) + u"\"\r\n");
}

// The other machine's version arrives as a sync engine puts it: renamed
// into place.
void arrive(const TempDir& dir, const std::string& bytes) {
    dir.write(".data.dat.sync-tmp", bytes);
    fs::rename(dir.file(".data.dat.sync-tmp"), dir.file("data.dat"));
}

// The record file and any copy of it beside it.
std::vector<std::string> dataFiles(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("data"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string Alpha = line(u"Alpha", u"a");
const std::string Beta = line(u"Beta", u"b");
const std::string Gamma = line(u"Gamma", u"g");  // the other machine's new site

struct SaveCase {
    const char* name;
    std::function<void(StartedForm&)> act;
    std::string saved;
    QStringList entries;
};

// Every save of the window merges the other machine's new site in, where it
// stands there, with no box of its own.
TEST(SyncedFolderWindow, EverySaveKeepsTheOtherMachinesNewSite) {
    const SaveCase cases[] = {
        {"Registration",
         [](StartedForm& s) {
             s.type(Site, u"Delta");
             s.type(ID, u"d");
             s.press("regist");
         },
         line(u"Delta", u"d", Stamp) + Alpha + Gamma + Beta,
         {"Delta", "Alpha", "Gamma", "Beta", ""}},
        {"Overwrite",
         [](StartedForm& s) {
             s.type(Site, u"Alpha");
             s.type(ID, u"a2");
             s.dialogs.answers = {true};
             s.press("regist");
         },
         line(u"Alpha", u"a2", Stamp) + Gamma + Beta,
         {"Alpha", "Gamma", "Beta", ""}},
        {"Removal",
         [](StartedForm& s) {
             s.selectEntry(1);
             s.dialogs.answers = {true};
             s.key("List1", Qt::Key_Delete);
         },
         Alpha + Gamma,
         {"Alpha", "Gamma", ""}},
        {"Rename",
         [](StartedForm& s) {
             s.selectEntry(1);
             s.dialogs.inputs = {u"Beta2"};
             s.key("List1", Qt::Key_F2);
         },
         Alpha + Gamma + line(u"Beta2", u"b"),
         {"Alpha", "Gamma", "Beta2", ""}},
        {"ReorderAtClosing",
         [](StartedForm& s) {
             s.selectEntry(0);
             s.press("down");
             s.dialogs.answers = {false};  // a question would keep the window
             s.form->close();
             EXPECT_FALSE(s.form->isVisible());
         },
         Beta + Alpha + Gamma,
         {"Beta", "Alpha", "Gamma", ""}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartedForm s;
        s.dir.write("data.dat", Alpha + Beta);
        s.startAndShow();
        s.dialogs.messages.clear();
        arrive(s.dir, Alpha + Gamma + Beta);

        c.act(s);
        EXPECT_EQ(s.dir.read("data.dat"), c.saved);
        EXPECT_EQ(s.entries(), c.entries);
        EXPECT_LE(s.dialogs.messages.size(), 1u) << "the operation's own box only";
        for (const Text& message : s.dialogs.messages)
            EXPECT_EQ(message.find(u"他の端末"), Text::npos) << u8(message);
        EXPECT_EQ(dataFiles(s.dir), std::vector<std::string>{"data.dat"});
    }
}

// Both machines changed one site: both records stay, the other one under a
// name that says where it came from, and one box names the site.
TEST(SyncedFolderWindow, ASiteBothMachinesChangedStaysTwice) {
    StartedForm s;
    s.dir.write("data.dat", Alpha + Beta);
    s.startAndShow();
    s.dialogs.messages.clear();
    arrive(s.dir, line(u"Alpha", u"there") + Beta);

    s.type(Site, u"Alpha");
    s.type(ID, u"here");
    s.dialogs.answers = {true};
    s.press("regist");
    ASSERT_EQ(s.dialogs.messages.size(), 2u);
    EXPECT_EQ(s.dialogs.messages[0],
              u"他の端末で保存されたデータを取り込みました。\r\n"
              u"次のサイトはこの端末と他の端末の両方で変更されていたため、両方を残しました。\r\n"
              u"他の端末の内容は、サイト名の後ろに「(他の端末 2026/12/22 09:30)」を付けた名前で"
              u"残しています。\r\n\r\n[Alpha]");
    EXPECT_TRUE(s.dialogs.messages[1].starts_with(u"更新しました")) << u8(s.dialogs.messages[1]);
    EXPECT_EQ(s.dir.read("data.dat"), line(u"Alpha", u"here", Stamp) +
                                          line(u"Alpha (他の端末 2026/12/22 09:30)", u"there") +
                                          Beta);
    EXPECT_EQ(s.entries(), QStringList({"Alpha", "Alpha (他の端末 2026/12/22 09:30)", "Beta", ""}));

    // The next start reads both, and the other machine, taking this
    // version, has nothing left to merge.
    s.restart();
    EXPECT_EQ(s.entries(), QStringList({"Alpha", "Alpha (他の端末 2026/12/22 09:30)", "Beta"}));
    EXPECT_TRUE(s.dialogs.messages.empty());
}

// A merge leaves the field boxes as the user is editing them, and the
// selection on its site.
TEST(SyncedFolderWindow, AMergeLeavesTheFieldsBeingEdited) {
    StartedForm s;
    s.dir.write("data.dat", Alpha + Beta + line(u"Omega", u"o"));
    s.startAndShow();
    s.clickEntry(s.list(), 0, true);
    s.type(ID, u"half typed");
    arrive(s.dir, Alpha + Gamma + Beta + line(u"Omega", u"o"));

    s.selectEntry(2);
    s.dialogs.answers = {true};
    s.key("List1", Qt::Key_Delete);
    EXPECT_EQ(s.entries(), QStringList({"Alpha", "Gamma", "Beta", ""}));
    EXPECT_EQ(s.field(Site), u"Alpha");
    EXPECT_EQ(s.field(ID), u"half typed");
    EXPECT_TRUE(s.state().Edited);
}

// A merge past the window's 501 rows keeps every record in the file and
// says so, as a start with such a file does.
TEST(SyncedFolderWindow, AMergePastTheTableLimitKeepsEveryRecord) {
    StartedForm s;
    std::string ours, theirs;
    for (int i = 0; i < 300; ++i) ours += line(u"s" + numberText(static_cast<long long>(i)), u"x");
    for (int i = 0; i < 250; ++i)
        theirs += line(u"t" + numberText(static_cast<long long>(i)), u"y");
    s.dir.write("data.dat", ours);
    s.startAndShow();
    s.dialogs.messages.clear();
    arrive(s.dir, ours + theirs);

    s.type(Site, u"new");
    s.press("regist");
    ASSERT_EQ(s.dialogs.messages.size(), 2u);
    EXPECT_EQ(s.dialogs.messages[0],
              u"他の端末のデータを取り込んだ結果、501件を超えるデータになりました。\r\n"
              u"502件目からは表示されませんが、ファイルにはそのまま残ります。");
    EXPECT_EQ(s.dir.read("data.dat"), line(u"new", u"", Stamp) + ours + theirs);
    EXPECT_EQ(s.entries().size(), 502) << "501 rows and the trailing slot";
    EXPECT_EQ(s.entries()[500], "t199");
}

// The other machine's saves show in the open window without a box; a move
// still waiting here is merged with them and written at once; this run's own
// saves start nothing.
TEST(SyncedFolderWindow, TheOtherMachinesSavesShowWhileTheWindowIsOpen) {
    StartedForm s;
    s.dir.write("data.dat", Alpha + Beta);
    s.startAndShow();
    s.dialogs.messages.clear();

    arrive(s.dir, Alpha + Gamma + Beta);
    EXPECT_TRUE(waitUntil([&] {
        return s.entries() == QStringList({"Alpha", "Gamma", "Beta", ""});
    })) << s.entries().join(",").toStdString();
    EXPECT_EQ(s.dir.read("data.dat"), Alpha + Gamma + Beta) << "nothing of this run to add";

    s.selectEntry(0);
    s.press("down");
    ASSERT_TRUE(s.state().OrderChanged);
    const std::string delta = line(u"Delta", u"d");
    arrive(s.dir, Alpha + Gamma + Beta + delta);
    EXPECT_TRUE(waitUntil([&] { return s.dir.read("data.dat") == Gamma + Alpha + Beta + delta; }))
        << s.dir.read("data.dat");
    EXPECT_EQ(s.entries(), QStringList({"Gamma", "Alpha", "Beta", "Delta", ""}));
    EXPECT_FALSE(s.state().OrderChanged);
    EXPECT_TRUE(s.dialogs.messages.empty());

    s.type(Site, u"Epsilon");
    s.press("regist");
    const std::string saved = s.dir.read("data.dat");
    waitPastSettling();
    EXPECT_EQ(s.dialogs.messages.size(), 1u) << "the registration's own box";
    EXPECT_EQ(s.dir.read("data.dat"), saved);
}

// A sync engine's conflict copy is offered once; Yes takes its records in
// and moves it into BK, No leaves it where it is.
TEST(SyncedFolderWindow, AnEnginesConflictCopyIsOfferedOnce) {
    StartedForm s;
    s.dir.write("data.dat", Alpha);
    const std::string early = "data.sync-conflict-20261222-093000-ABCDEFG.dat";
    s.dir.write(early, Alpha + Beta);
    s.startAndShow();
    ASSERT_EQ(s.dialogs.questions.size(), 1u) << "asked at start";
    EXPECT_EQ(s.dialogs.questions[0],
              u"同期ソフトが残した競合ファイルが見つかりました。\r\n" + s.dir.appDir() +
                  fromUtf8(early) +
                  u"\r\n\r\n他の端末で保存したデータが入っている可能性があります。"
                  u"取り込んだ後、このファイルはBKフォルダーに移します。\r\n\r\n"
                  u"このファイルのデータを取り込みますか？");
    EXPECT_EQ(s.entries(), QStringList({"Alpha"})) << "No leaves the table";
    EXPECT_EQ(s.dir.read(early), Alpha + Beta);

    // A copy that appears later is asked about; the earlier one is not again.
    const std::string later = "data (Taro's conflicted copy 2026-12-22).dat";
    s.dialogs.answers = {true};
    s.dialogs.messages.clear();
    s.dir.write(later, Gamma + Alpha);
    ASSERT_TRUE(waitUntil([&] { return s.dialogs.questions.size() == 2; }));
    EXPECT_NE(s.dialogs.questions[1].find(fromUtf8(later)), Text::npos);
    EXPECT_EQ(s.entries(), QStringList({"Gamma", "Alpha", ""}));
    EXPECT_EQ(s.dir.read("data.dat"), Gamma + Alpha);
    EXPECT_FALSE(s.dir.exists(later));
    EXPECT_EQ(s.dir.read("BK/" + later), Gamma + Alpha);
    EXPECT_EQ(
        s.dialogs.messages,
        std::vector<Text>{u"競合ファイルのデータを取り込み、ファイルを次の場所に移しました。\r\n" +
                          s.dir.appDir() + u"BK/" + fromUtf8(later)});
    waitPastSettling();
    EXPECT_EQ(s.dialogs.questions.size(), 2u);
    EXPECT_TRUE(s.dir.exists(early));
}

// The other machine closes while this window is open: its memo is kept
// under a line that names it, and the closing says nothing of it.
TEST(SyncedFolderWindow, TheOtherMachinesMemoIsKeptAtClosing) {
    StartedForm s;
    s.startAndShow();
    s.dialogs.messages.clear();
    s.find<QPlainTextEdit>("Text2")->setPlainText(u"ここのメモ\n二行目"_qs);

    FakeForm other;
    other.state.AppDir = s.dir.appDir();
    const WindowSettings settings = Ini_Load(other.state, other.clock);
    other.state.MemoText = u"向こうのメモ";
    ASSERT_EQ(Ini_Save(other.state, settings).status, TextWriteStatus::Ok);

    s.form->close();
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_TRUE(s.dialogs.questions.empty());
    s.restart();
    EXPECT_EQ(s.find<QPlainTextEdit>("Text2")->toPlainText(),
              u"ここのメモ\n二行目\n\n■他の端末で書かれたメモ\n向こうのメモ"_qs);
}

}  // namespace
}  // namespace tornelle::test
