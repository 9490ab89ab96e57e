// A save that finds too little memory left to make data.dat's text fails
// as any other failed save does: the program goes on, says so, and leaves
// the file as it was; the registration stays in memory and on screen.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "child_process.h"
#include "records/register.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "support/unsaved_copy.h"

namespace tornelle::test {
namespace {

TEST(ShortOfMemory, ARegistrationSaysTheSaveFailedAndLeavesTheFile) {
    TempDir dir;
    // A memo of 16 M characters: the file's text takes 32 MB to make.
    dir.write("data.dat", "\"A\",\"a\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"" +
                              std::string(16 << 20, 'm') + "\"\r\n");
    const std::string before = dir.read("data.dat");

    runInChild([&] {
        FakeForm f;
        if (Form_Load(f.ctx, dir.folderText())) Form_Shown(f.ctx);
        ASSERT_EQ(f.state.DataCount, 1);
        f.dialogs.messages.clear();
        limitMemory(8 << 20);

        f.text1[Site].setText(u"新しいサイト");
        Regist_Item(f.ctx);
        EXPECT_EQ(f.dialogs.messages,
                  std::vector<Text>{u"データファイルの保存に失敗しました。\r\n"
                                    u"ファイルは前回保存した内容のままです。\r\n" +
                                    Text(NoCopy) + u"\r\n(ID= / PASS= / NAME=)"});
        EXPECT_EQ(f.list1.items, (std::vector<Text>{u"新しいサイト", u"A", u""}));
        EXPECT_TRUE(f.state.OrderChanged);  // the shut-down tries again
    });

    EXPECT_EQ(dir.read("data.dat"), before);
}

}  // namespace
}  // namespace tornelle::test
