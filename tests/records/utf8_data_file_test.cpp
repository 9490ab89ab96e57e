// A data.dat that an editor saved as UTF-8: read as UTF-8, written back in
// CP932 after the original is kept beside it, and records CP932 cannot hold
// left out of the file by name, never silently.
#include "records/utf8_data_file.h"

#include <gtest/gtest.h>

#include "records/register.h"
#include "records/save_report.h"
#include "records_fixture.h"
#include "support/cp932_bytes.h"
#include "support/owner_only.h"
#include "support/write_fault.h"
#include "utf8_lines.h"

namespace tornelle::test {
namespace {

Text copyNote(const TempDir& dir) {
    return u"データファイルはUTF-8で書かれていたため、CP932で書き直します。"
           u"元のファイルは次の名前で残しました。\r\n" +
           dir.appDir() + fromUtf8(Utf8Copy);
}

TEST_F(RecordsTest, TheFirstSaveKeepsTheUtf8OriginalAndSaysSoOnce) {
    const std::string original = "\xEF\xBB\xBF" + utf8Line(u"サイト") + utf8Line(u"二番目");
    writeData(original);
    Data_Load(f.state, f.list1, f.dialogs);
    EXPECT_EQ(list(), (std::vector<Text>{u"サイト", u"二番目"}));
    EXPECT_TRUE(f.dialogs.messages.empty());

    // A new site goes through the whole save, not an append of CP932 bytes
    // to the UTF-8 file.
    fillBoxes({u"新規", u"id", u"pw", u"名前"});
    Regist_Item(ctx());
    EXPECT_EQ(f.dialogs.messages,
              (std::vector<Text>{copyNote(dir), u"登録しました\r\n(ID=id / PASS=pw / NAME=名前)"}));
    EXPECT_EQ(data(), cp932Line(u"新規") + cp932Line(u"サイト") + cp932Line(u"二番目"));
    EXPECT_EQ(dir.read(Utf8Copy), original);
    expectOwnerOnly(dir.file(Utf8Copy));

    f.dialogs.messages.clear();
    f.state.OrderChanged = true;
    ASSERT_TRUE(Ok_Item(ctx()));
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_FALSE(dir.exists(std::string(Utf8Copy) + "-2"));
}

TEST_F(RecordsTest, RecordsCp932CannotHoldAreLeftOutByName) {
    // No mark: valid UTF-8 that is no CP932. The rest beyond the 501 records
    // the table holds has one such record too.
    std::string original = utf8Line(u"サイト𠮷") + utf8Line(u"二番目");
    for (int i = 3; i <= 501; ++i) original += recordLine("s" + std::to_string(i));
    original += utf8Line(u"ｓ502\u00A5") + recordLine("s503");
    writeData(original);
    Data_Load(f.state, f.list1, f.dialogs);
    ASSERT_EQ(f.state.DataCount, 501);
    EXPECT_EQ(list().front(), u"サイト𠮷");
    f.dialogs.messages.clear();

    f.state.OrderChanged = true;
    ASSERT_TRUE(Ok_Item(ctx()));
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0],
              copyNote(dir) +
                  u"\r\n\r\n次のデータにはCP932で保存できない文字があるため、"
                  u"data.datに書き込みませんでした。元のUTF-8のファイルには残っています。\r\n"
                  u"[サイト𠮷] 「𠮷」\r\n[ｓ502\u00A5] 「\u00A5」");
    std::string expected = cp932Line(u"二番目");
    for (int i = 3; i <= 501; ++i) expected += recordLine("s" + std::to_string(i));
    EXPECT_EQ(data(), expected + recordLine("s503"));
    EXPECT_EQ(dir.read(Utf8Copy), original);

    // The same records left out again are not named again; the window
    // still shows them.
    f.dialogs.messages.clear();
    f.state.OrderChanged = true;
    ASSERT_TRUE(Ok_Item(ctx()));
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_EQ(list().front(), u"サイト𠮷");
}

class Utf8OriginalNotKept : public RecordsTest, public testing::WithParamInterface<WriteFault> {};

// The copy's write fails, the smaller copy of the table's does not.
TEST_P(Utf8OriginalNotKept, NoSaveReplacesTheFile) {
    const std::string original = "\xEF\xBB\xBF" + utf8Line(u"サイト");
    writeData(original);
    Data_Load(f.state, f.list1, f.dialogs);
    f.state.OrderChanged = true;
    SaveOutcome saved;
    {
        ScopedWriteFault failing(GetParam(), f.files, original.size() - 1, 0, 1);
        saved = Ok_Item(ctx());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(saveReport(saved),
              u"データファイルはUTF-8で書かれていますが、その内容を別のファイルに"
              u"残せなかったため、保存を取りやめました。\r\n" +
                  dir.shown(u"data.dat") + u"\r\nファイルは前回保存した内容のままです。\r\n" +
                  keptIn(dir));
    EXPECT_EQ(data(), original);

    // Once the copy can be made the save goes ahead.
    ASSERT_TRUE(Ok_Item(ctx()));
    EXPECT_EQ(data(), cp932Line(u"サイト"));
    EXPECT_EQ(dir.read(Utf8Copy), original);
}

INSTANTIATE_TEST_SUITE_P(Faults, Utf8OriginalNotKept, testing::ValuesIn(writeFaults()),
                         [](const auto& info) { return std::string(writeFaultName(info.param)); });

}  // namespace
}  // namespace tornelle::test
