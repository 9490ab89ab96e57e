// Dictionary names as POSIX has them: bytes, which need not be UTF-8
// (Windows' names are always UTF-16).
#include <gtest/gtest.h>

#include <vector>

#include "dic_load.h"
#include "generators/dictionary.h"

namespace tornelle {
namespace {

TEST_F(DicLoad, AFileNameThatIsNotUtf8IsListedAndLoads) {
    dir.write("Dic/\xFF\x83@.dic", "Word\r\n");
    showFolder();
    ASSERT_EQ(form.file1.names, std::vector<Text>{u"\xDCFF\xDC83@.dic"});
    form.file1.select(0);
    Dic_Set(form.ctx);
    EXPECT_EQ(words(), std::vector<Text>{u"Word"});
    EXPECT_EQ(form.dialogs.messages,
              std::vector<Text>{u"辞書[\xDCFF\xDC83@.dic]をセットしました。"});
}

}  // namespace
}  // namespace tornelle
