// Someone else's data.dat where POSIX sets it up: a symbolic link into a
// synced folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "records/outside_change.h"
#include "records/register.h"
#include "records_fixture.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

// A data.dat that is the user's link into a synced folder stays a link; the
// file it names is what the program read, so its own saves are no change.
TEST_F(RecordsTest, ALinkedDataFileIsWrittenThroughWithoutAConflictCopy) {
    dir.write("synced/data.dat", recordLines({"A"}));
    fs::create_symlink("synced/data.dat", dir.file("data.dat"));
    Data_Load(f.state, f.list1, f.dialogs);
    for (const Text site : {u"N", u"M"}) {
        fillBoxes({site, u"i", u"p", u"n"});
        Regist_Item(ctx());
    }
    EXPECT_TRUE(fs::is_symlink(dir.file("data.dat")));
    EXPECT_EQ(dir.read("synced/data.dat"),
              "\"M\",\"i\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n"
              "\"N\",\"i\",\"p\",\"n\",\"\",\"\",\"\",\"\",\"\"\r\n" +
                  recordLine("A"));
    EXPECT_EQ(f.dialogs.messages.size(), 2u) << "the two results only";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data.dat", "synced"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("synced")), {}), 1);
}

}  // namespace
}  // namespace tornelle::test
