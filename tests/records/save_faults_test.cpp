// Saves of the table where one step of the write, or the read just before
// it, fails on its own, as on a failing disk.
#include <filesystem>

#include "records/save_report.h"
#include "records_fixture.h"
#include "table_operations.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

class SaveFaultsTest : public RecordsTest, public testing::WithParamInterface<Operation> {};

std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Once the new data.dat holds the name the table is saved, even when the
// flush after it failed: the operation says it is done and that the flush
// was not confirmed, keeps no copy, and the next save knows the file as
// its own.
TEST_P(SaveFaultsTest, AFlushNotConfirmedAfterTheRenameIsASaveThatSaysSo) {
    const Operation& o = GetParam();
    start({"A", "B"});
    f.files.fail(FileStep::FlushFolder);
    o.run(f);

    const Text note =
        u"データファイルに保存しましたが、ディスクに届いたかを確かめられませんでした。\r\n" +
        dir.shown(u"data.dat");
    EXPECT_EQ(f.dialogs.messages,
              std::vector<Text>{o.done.empty() ? note : o.done + u"\r\n" + note});
    EXPECT_EQ(data(), o.copy);
    EXPECT_FALSE(f.state.OrderChanged);

    f.files.stop();
    f.dialogs.messages.clear();
    f.state.SiteData[0].field[Memo] = Text(u"later");
    EXPECT_TRUE(Ok_Item(ctx()));
    EXPECT_TRUE(f.dialogs.messages.empty()) << "no conflict with our own file";
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"data.dat"});
}

// data.dat that cannot be read just before the save (an I/O error) is not
// called someone else's version: the message says it could not be read, as
// the start does, and the table goes to a copy.
TEST_P(SaveFaultsTest, ADataFileThatCannotBeReadAgainIsNamedAndNotWritten) {
    const Operation& o = GetParam();
    start({"A", "B"});
    const std::string before = data();
    f.files.fail(FileStep::Read);
    o.run(f);

    EXPECT_EQ(
        f.dialogs.messages,
        std::vector<Text>{u"データファイルを読み込めませんでした。\r\n" + dir.shown(u"data.dat") +
                          u"\r\n(読み取り中に入出力エラーが起きました)\r\n"
                          u"中身を守るため、保存しませんでした。\r\n" +
                          keptIn(dir) + o.tail});
    EXPECT_EQ(data(), before);
    EXPECT_EQ(dir.read(UnsavedName), o.copy);
    EXPECT_TRUE(f.state.OrderChanged) << "a later save tries again";

    f.files.stop();
    EXPECT_TRUE(Ok_Item(ctx()));
    EXPECT_EQ(data(), o.copy);
}

INSTANTIATE_TEST_SUITE_P(Operations, SaveFaultsTest, testing::ValuesIn(Operations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornelle::test
