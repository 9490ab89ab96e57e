// tests/data/golden/data.dat is a data.dat as the program writes it: CP932
// with CR LF line ends, with characters whose second byte is a backslash,
// half-width kana, NEC and IBM extensions, and a memo's stored line breaks.
// Every platform must read the same texts from it and write it back byte
// for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/program_folder.h"
#include "records/site_table.h"
#include "records_fixture.h"

namespace tornelle::test {
namespace {

// The build copies the golden files beside the test programs.
std::string goldenBytes() {
    const std::filesystem::path path =
        std::filesystem::path(programFolder()) / "data" / "golden" / "data.dat";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(RecordsTest, GoldenDataFileReadsTheSameTextsAndIsWrittenBackByteForByte) {
    const std::string golden = goldenBytes();
    ASSERT_FALSE(golden.empty());
    writeData(golden);
    Data_Load(f.state, f.list1, f.dialogs);

    ASSERT_EQ(f.state.DataCount, 4);
    EXPECT_EQ(list(), (std::vector<Text>{u"ソフト表示", u"ｶﾀｶﾅ半角", u"\u2460\uFF5E\uFF0D\u9AD9",
                                         u"example.com"}));
    const SiteRecord& first = f.state.SiteData[0];
    EXPECT_EQ(cellText(first.field[Name]), u"山田 太郎");
    EXPECT_EQ(cellText(first.field[Add]), u"東京都千代田区");
    EXPECT_EQ(cellText(first.field[Memo]), u"一行目\\n二行目");
    EXPECT_EQ(cellText(f.state.SiteData[2].field[Memo]), u"機種依存文字\\n");
    EXPECT_TRUE(f.dialogs.messages.empty());

    ASSERT_TRUE(Ok_Item(ctx()));
    EXPECT_EQ(data(), golden);
}

}  // namespace
}  // namespace tornelle::test
