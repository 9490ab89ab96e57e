#include "records/record_file.h"

#include "records/save_report.h"
#include "records/site_table.h"
#include "records_fixture.h"
#include "support/write_fault.h"

namespace tornelle::test {
namespace {

const Text LoadFailed =
    u"データファイルが開けませんでした。\r\n※初回起動時/データ未登録時にも出ます。";

struct LoadCase {
    const char* name;
    bool fileExists;
    std::string bytes;
    std::vector<Text> list;
    std::vector<Text> messages;
    std::string savedAfterwards;  // data.dat after the next save
};
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class DataLoadTest : public RecordsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(DataLoadTest, FillsTableAndListAndSavesBack) {
    const LoadCase& c = GetParam();
    if (c.fileExists) writeData(c.bytes);
    Data_Load(f.state, f.list1, f.dialogs);
    EXPECT_EQ(list(), c.list);
    EXPECT_EQ(f.state.DataCount, static_cast<int>(c.list.size()));
    EXPECT_EQ(f.dialogs.messages, c.messages);

    f.state.OrderChanged = true;
    EXPECT_TRUE(Ok_Item(ctx()));
    EXPECT_FALSE(f.state.OrderChanged);
    EXPECT_EQ(data(), c.savedAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataLoadTest,
    ::testing::Values(LoadCase{.name = "Missing",
                               .fileExists = false,
                               .bytes = "",
                               .list = {},
                               .messages = {LoadFailed},
                               .savedAfterwards = ""},
                      LoadCase{.name = "Empty",
                               .fileExists = true,
                               .bytes = "",
                               .list = {},
                               .messages = {},
                               .savedAfterwards = ""},
                      // A hand-edited file's empty last line is a row without a site: listed
                      // blank, counted, and left out by the save.
                      LoadCase{.name = "EmptyLastLine",
                               .fileExists = true,
                               .bytes = recordLines({"A", "B"}) + "\r\n",
                               .list = {u"A", u"B", u""},
                               .messages = {},
                               .savedAfterwards = recordLines({"A", "B"})},
                      // Items are a stream: a record may span lines; one cut short keeps no
                      // value in the fields it did not get, saved as empty items.
                      LoadCase{
                          .name = "SpansLinesAndCutShort",
                          .fileExists = true,
                          .bytes = "\"A\",\"a\"\r\n,,,,,,\"m\"\r\n\"B\",\"b\"\r\n",
                          .list = {u"A", u"B"},
                          .messages = {},
                          .savedAfterwards = "\"A\",\"a\",,,,,,,\"m\"\r\n\"B\",\"b\",,,,,,,\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, DataLoadReadsAtMost501RecordsAndKeepsTheRestInTheFile) {
    const std::string file = recordLines(numberedSites(503));
    writeData(file);
    Data_Load(f.state, f.list1, f.dialogs);
    ASSERT_EQ(f.state.DataCount, 501);
    EXPECT_EQ(list().size(), 501u);
    EXPECT_EQ(list().back(), u"s501");
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_NE(f.dialogs.messages[0].find(u"501件"), Text::npos);

    ASSERT_TRUE(Ok_Item(ctx()));
    EXPECT_EQ(data(), file);

    // Changing the table still writes the unread records after its lines.
    f.state.SiteData[0].field[Site] = Text();
    f.state.SiteData[0].removed = true;
    ASSERT_TRUE(Ok_Item(ctx()));
    std::vector<std::string> rest = numberedSites(503);
    rest.erase(rest.begin());
    EXPECT_EQ(data(), recordLines(rest));
}

TEST_F(RecordsTest, DataLoadOfExactly501RecordsOrABlankRestSaysNothingMore) {
    for (const std::string& tail : {std::string(), std::string("\r\n")}) {
        FakeForm form;
        form.state.AppDir = dir.appDir();
        writeData(recordLines(numberedSites(501)) + tail);
        Data_Load(form.state, form.list1, form.dialogs);
        EXPECT_EQ(form.state.DataCount, 501);
        EXPECT_TRUE(form.dialogs.messages.empty());
        EXPECT_TRUE(form.state.DataOverflow.empty());
    }
}

TEST_F(RecordsTest, SaveWritesCp932LinesOfNineItemsForSitedRowsOnly) {
    AppState& s = f.state;
    s.SiteData[0].field = {Text(u"登録"), Text(u"id,1"),  Text(u"pw"),  Text(u"あ"), Text(),
                           Text(),        Text(u"a\\nb"), Text(u"090"), Text(u"m")};
    s.SiteData[1].field[Num] = Text(u"kept only in memory");  // a hole
    s.SiteData[1].field[Site] = Text();
    s.SiteData[1].removed = true;
    s.SiteData[2].field[Site] = Text(u"Z");  // trailing slot given a name
    s.DataCount = 2;
    ASSERT_TRUE(Ok_Item(ctx()));
    EXPECT_EQ(
        data(),
        "\"\x93\x6f\x98\x5e\",\"id,1\",\"pw\",\"\x82\xa0\",\"\",\"\",\"a\\nb\",\"090\",\"m\"\r\n"
        "\"Z\",,,,,,,,\r\n");
}

TEST_F(RecordsTest, AppendWritesNineTextItemsAfterTheOldLines) {
    writeData(recordLine("A"));
    std::array<Text, FieldCount> fields{u"B", u"", u"p", u"", u"", u"", u"", u"", u""};
    ASSERT_TRUE(appendRecordLine(ctx(), fields));
    EXPECT_EQ(data(), recordLine("A") + "\"B\",\"\",\"p\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
}

// A hand-edited file whose last line has no line end: the new record
// does not run into that line's Memo.
TEST_F(RecordsTest, AppendAfterALastLineWithoutLineEndKeepsBothRecordsWhole) {
    std::string unended = recordLine("A");
    unended.resize(unended.size() - 2);
    writeData(unended);
    Data_Load(f.state, f.list1, f.dialogs);
    std::array<Text, FieldCount> fields{u"B", u"b-id", u"b-pw", u"", u"", u"", u"", u"", u"m"};
    ASSERT_TRUE(appendRecordLine(ctx(), fields));
    EXPECT_EQ(data(),
              recordLine("A") + "\"B\",\"b-id\",\"b-pw\",\"\",\"\",\"\",\"\",\"\",\"m\"\r\n");

    FakeForm next;
    next.state.AppDir = dir.appDir();
    Data_Load(next.state, next.list1, next.dialogs);
    EXPECT_EQ(next.list1.items, (std::vector<Text>{u"A", u"B"}));
    EXPECT_EQ(next.state.SiteData[0].field[Memo], Cell(u""));
    EXPECT_EQ(next.state.SiteData[1].field[Pass], Cell(u"b-pw"));
}

TEST_F(RecordsTest, FailedSaveKeepsTheOldFileReportsAndLeavesOrderChanged) {
    for (const WriteFault fault : writeFaults()) {
        SCOPED_TRACE(writeFaultName(fault));
        FakeForm form;
        form.state.AppDir = dir.appDir();
        writeData(recordLines({"A", "B"}));
        Data_Load(form.state, form.list1, form.dialogs);
        const std::string before = data();
        std::swap(form.state.SiteData[0], form.state.SiteData[1]);
        form.state.SiteData[0].field[Memo] = Text(200, u'x');  // the new file outgrows the limit
        SaveOutcome saved;
        {
            ScopedWriteFault failing(fault, form.files, before.size(), 0);
            saved = Ok_Item(form.ctx);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(data(), before);
        EXPECT_TRUE(form.state.OrderChanged);
        // The copy of the table fails as well.
        EXPECT_EQ(saved.kept, TableKept::Nowhere);
        EXPECT_EQ(saveReport(saved),
                  u"データファイルの保存に失敗しました。\r\n"
                  u"ファイルは前回保存した内容のままです。\r\n" +
                      Text(NoCopy));
        EXPECT_TRUE(form.dialogs.messages.empty()) << "the caller tells";

        // The next save that can write does, and clears the flag.
        ASSERT_TRUE(Ok_Item(form.ctx));
        EXPECT_FALSE(form.state.OrderChanged);
        EXPECT_EQ(data().substr(0, 4), "\"B\",");
    }
}

TEST_F(RecordsTest, SaveThatCannotOpenTheFileShowsItsMessageAndLeavesOrderChanged) {
    start({"A"});
    f.state.AppDir = dir.appDir() + u"no-such-folder/";
    const SaveOutcome saved = Ok_Item(ctx());
    EXPECT_FALSE(saved);
    EXPECT_TRUE(f.state.OrderChanged);
    // The program cannot tell a folder gone from a file deleted.
    EXPECT_EQ(saveReport(saved),
              u"データファイルが開けませんでした。\r\n"
              u"ファイルは他のプログラムによって削除されたままです。\r\n" +
                  Text(NoCopy));
    EXPECT_EQ(data(), recordLine("A"));
}

}  // namespace
}  // namespace tornelle::test
