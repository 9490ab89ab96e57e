// Start-up from a folder as POSIX names it: bytes, which need not be UTF-8
// (Windows' names are always UTF-16).
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app_fixture.h"
#include "records/register.h"

namespace tornelle::test {
namespace {

// A program folder whose name is not UTF-8 (made by another system's
// encoding): its bytes are the folder, for reading and for saving.
TEST(ProgramFolder, ANameThatIsNotUtf8StartsAndSaves) {
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "\xFF\xFE\x83\x5C";
    std::filesystem::create_directory(folder);
    dir.write("\xFF\xFE\x83\x5C/data.dat", recordLines({"Alpha"}));
    // As the program finds its own folder.
    const Text programFolder = fromPathBytes(folder.string());

    FakeForm f;
    if (Form_Load(f.ctx, programFolder)) Form_Shown(f.ctx);
    EXPECT_TRUE(f.dialogs.messages.empty()) << toUtf8(f.dialogs.messages.front());
    EXPECT_EQ(f.state.AppDir, programFolder + u"/");
    EXPECT_EQ(f.list1.items, std::vector<Text>{u"Alpha"});
    EXPECT_EQ(f.state.DicCount, 78);

    f.text1[0].setText(u"Beta");
    Regist_Item(f.ctx);
    Form_Unload(f.ctx);

    EXPECT_EQ(dir.read("\xFF\xFE\x83\x5C/data.dat").rfind("\"Beta\",", 0), 0u);
    EXPECT_NE(dir.read("\xFF\xFE\x83\x5C/data.dat").find("\"Alpha\","), std::string::npos);
    EXPECT_TRUE(dir.exists("\xFF\xFE\x83\x5C/init.ini"));
    EXPECT_TRUE(dir.exists("\xFF\xFE\x83\x5C/Dic/sample.dic"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);  // nothing written beside it under another name
}

}  // namespace
}  // namespace tornelle::test
