// data.dat in the real window when it is not what the program left: a
// file it cannot read, and a file someone else changed while it runs.
#include <filesystem>
#include <fstream>

#include "started_form.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

void registerSite(StartedForm& s, TextView site) {
    s.type(Site, site);
    s.type(Pass, u"pw");
    s.press("regist");
}

TEST(DataFileWindow, AFolderInPlaceOfTheFileIsNamedAndNeverWritten) {
    StartedForm s;
    s.dir.write("data.dat/notes.txt", "someone's notes");
    s.startAndShow();
    const Text path = s.dir.appDir() + u"data.dat";
    ASSERT_EQ(s.dialogs.messages.size(), 1u);
    EXPECT_EQ(s.dialogs.messages[0], u"データファイルを読み込めませんでした。\r\n" + path +
                                         u"\r\n(ファイルではなくフォルダーです)\r\n"
                                         u"中身を守るため、今回はこのファイルに保存しません。");
    EXPECT_FALSE(s.dialogs.windowShown[0]) << "before the window";

    s.dialogs.messages.clear();
    registerSite(s, u"Alpha");
    const Text refused =
        u"起動時に読み込めなかったデータファイルを守るため、保存しませんでした。\r\n" + path +
        u"\r\nファイルは元のままです。今回の変更は画面の中にだけあります。";
    EXPECT_EQ(s.dialogs.messages,
              (std::vector<Text>{refused, u"登録しました\r\n(ID= / PASS=pw / NAME=)"}));
    EXPECT_EQ(s.entries(), QStringList({"Alpha", ""})) << "on screen all the same";

    s.dialogs.messages.clear();
    s.form->close();
    EXPECT_EQ(s.dialogs.messages, std::vector<Text>{refused}) << "the closing tries again";
    ASSERT_TRUE(fs::is_directory(s.dir.file("data.dat")));
    EXPECT_EQ(s.dir.read("data.dat/notes.txt"), "someone's notes");
    EXPECT_EQ(std::distance(fs::directory_iterator(s.dir.file("data.dat")), {}), 1);
}

TEST(DataFileWindow, AFileChangedBehindTheProgramIsKeptBesideIt) {
    StartedForm s;
    const std::string ours = cp932(u"\"Alpha\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n");
    s.dir.write("data.dat", ours);
    s.startAndShow();
    s.dialogs.messages.clear();

    // A sync tool puts another version in place.
    const std::string theirs = cp932(u"\"同期\",\"x\",\"y\",\"z\",\"\",\"\",\"\",\"\",\"\"\r\n");
    s.dir.write("data.dat.sync", theirs);
    fs::rename(s.dir.file("data.dat.sync"), s.dir.file("data.dat"));

    registerSite(s, u"Beta");
    ASSERT_EQ(s.dialogs.messages.size(), 2u);
    const Text heading =
        u"データファイルが他のプログラムによって変更されていました。\r\n"
        u"その内容を次のファイルに残してから保存します。\r\n";
    ASSERT_TRUE(startsWith(s.dialogs.messages[0], heading + s.dir.appDir() + u"data.dat.conflict-"))
        << u8(s.dialogs.messages[0]);
    const Text kept = s.dialogs.messages[0].substr(heading.size());
    std::ifstream in(toUtf8(kept), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), theirs);
    EXPECT_EQ(s.dialogs.messages[1], u"登録しました\r\n(ID= / PASS=pw / NAME=)");
    EXPECT_EQ(
        s.dir.read("data.dat"),
        cp932(u"\"Beta\",\"\",\"pw\",\"\",\"\",\"\",\"\",\"\",\"登録日2026/12/22\"\r\n") + ours);
}

}  // namespace
}  // namespace tornelle::test
