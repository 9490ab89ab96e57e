// A data.dat saved as UTF-8 whose original cannot be kept beside it: a
// file-size limit makes the copy fail.
#include <gtest/gtest.h>

#include "records/save_report.h"
#include "records/utf8_data_file.h"
#include "records_fixture.h"
#include "utf8_lines.h"

namespace tornelle::test {
namespace {

TEST_F(RecordsTest, NoSaveReplacesAUtf8FileWhoseOriginalCouldNotBeKept) {
    const std::string original = "\xEF\xBB\xBF" + utf8Line(u"サイト");
    writeData(original);
    Data_Load(f.state, f.list1, f.dialogs);
    f.state.OrderChanged = true;
    SaveOutcome saved;
    {
        FileSizeLimit limit(original.size() - 1);
        saved = Ok_Item(ctx());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(saveReport(saved),
              u"データファイルはUTF-8で書かれていますが、その内容を別のファイルに"
              u"残せなかったため、保存を取りやめました。\r\n" +
                  dir.appDir() + u"data.dat\r\nファイルは前回保存した内容のままです。\r\n" +
                  keptIn(dir));
    EXPECT_EQ(data(), original);

    // Once the copy can be made the save goes ahead.
    ASSERT_TRUE(Ok_Item(ctx()));
    EXPECT_EQ(data(), cp932Line(u"サイト"));
    EXPECT_EQ(dir.read(Utf8Copy), original);
}

}  // namespace
}  // namespace tornelle::test
