// A save that cannot put the table into data.dat keeps it whole in a new
// owner-only file beside it, and the operation tells it in one message.
#include <filesystem>
#include <functional>

#include "core/file_io.h"
#include "records/save_report.h"
#include "records_fixture.h"
#include "support/owner_only.h"
#include "table_operations.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

class UnsavedCopyTest : public RecordsTest, public testing::WithParamInterface<Operation> {};

// data.dat turned into a folder behind the program's back: that version
// cannot be kept, so nothing is written into it.
TEST_P(UnsavedCopyTest, KeepsTheTableAndSaysWhereInOneMessage) {
    const Operation& o = GetParam();
    start({"A", "B"});
    fs::remove(dir.file("data.dat"));
    dir.write("data.dat/inside", "x");
    o.run(f);

    const Text refusal =
        u"データファイルが他のプログラムによって変更されていますが、"
        u"その内容を別のファイルに残せなかったため、保存を取りやめました。\r\n" +
        dir.shown(u"data.dat") + u"\r\nファイルは他のプログラムが変更した内容のままです。\r\n";
    EXPECT_EQ(f.dialogs.messages, std::vector<Text>{refusal + keptIn(dir) + o.tail});
    EXPECT_EQ(dir.read(UnsavedName), o.copy);
    expectOwnerOnly(dir.file(UnsavedName));
    EXPECT_TRUE(f.state.OrderChanged) << "the closing tries data.dat again";

    // Failing again on the same table names the same copy; a changed table
    // gets a copy of its own, never over the earlier one.
    f.dialogs.messages.clear();
    EXPECT_EQ(Ok_Item(ctx()).kept, TableKept::InEarlierCopy);
    f.state.SiteData[static_cast<std::size_t>(f.state.DataCount)].field[Site] = Text(u"Z");
    const SaveOutcome again = Ok_Item(ctx());
    EXPECT_EQ(again.kept, TableKept::InNewCopy);
    EXPECT_TRUE(saveReport(again).ends_with(keptIn(dir, "data.dat.unsaved-20261222-093015-2")));
    EXPECT_EQ(dir.read(UnsavedName), o.copy);
    EXPECT_EQ(dir.read("data.dat/inside"), "x");
}

INSTANTIATE_TEST_SUITE_P(Operations, UnsavedCopyTest, testing::ValuesIn(Operations),
                         [](const auto& info) { return std::string(info.param.name); });

// The file that could not be read at start is never written; the new
// record is kept beside it, and no success is reported.
TEST_F(RecordsTest, ARegistrationRefusedForAnUnreadableFileIsKeptBesideIt) {
    dir.write("data.dat/inside", "x");
    Data_Load(f.state, f.list1, f.dialogs);
    f.dialogs.messages.clear();
    fillBoxes({u"N", u"i", u"p", u"n"});
    Regist_Item(ctx());
    EXPECT_EQ(f.dialogs.messages,
              std::vector<Text>{
                  u"起動時に読み込めなかったデータファイルを守るため、保存しませんでした。\r\n" +
                  dir.shown(u"data.dat") + u"\r\nファイルは元のままです。\r\n" + keptIn(dir) +
                  u"\r\n(ID=i / PASS=p / NAME=n)"});
    EXPECT_EQ(dir.read(UnsavedName), NewLine);
    EXPECT_EQ(dir.read("data.dat/inside"), "x");
}

// A data.dat beyond the read bound would be refused at the next start: it
// is not written, and the copy, which the program never reads, keeps the
// table whatever its size.
TEST_F(RecordsTest, ASaveBeyondTheReadBoundIsRefusedAndKeptBesideIt) {
    start({"A"});
    // Two bytes each in the file: the table's text reaches the bound.
    f.state.SiteData[0].field[Memo] = Text(MaxReadSize / 2, u'あ');
    fillBoxes({u"N"});
    Regist_Item(ctx());
    const std::string line = "\"N\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(data(), recordLine("A") + line) << "only the registration's line, which fits";
    EXPECT_EQ(f.dialogs.messages,
              std::vector<Text>{
                  u"データファイルが64MiBを超えて次回の起動時に読み込めなくなるため、"
                  u"保存しませんでした。\r\n"
                  u"ファイルは前回保存した内容の末尾に、新しいデータの1行を加えたものです。\r\n" +
                  keptIn(dir) + u"\r\n(ID= / PASS= / NAME=)"});
    const std::string copy = dir.read(UnsavedName);
    EXPECT_GT(copy.size(), static_cast<std::size_t>(MaxReadSize));
    EXPECT_TRUE(
        copy.starts_with(line + "\"A\",\"A-id\",\"A-pw\",\"A-nm\",\"\",\"\",\"\",\"\",\"\x82\xa0"));
    EXPECT_TRUE(copy.ends_with("\x82\xa0\"\r\n"));

    // Once the memo is short again the table fits and is saved.
    f.state.SiteData[1].field[Memo] = Text(u"short");
    EXPECT_TRUE(Ok_Item(ctx()));
}

}  // namespace
}  // namespace tornelle::test
