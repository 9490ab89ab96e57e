// Saves whose write fails part-way, as on a full disk: by the file faults
// on every system, and by a file-size limit as well where there is one.
#include "failed_saves.h"
#include "support/write_fault.h"

namespace tornelle::test {
namespace {

constexpr std::uint64_t SizeLimit = 256;  // below every file that is saved here

UnderFault failingWrites(WriteFault fault, int writesThrough = 0) {
    return [fault, writesThrough](FakeForm& f, const std::function<void()>& step) {
        ScopedWriteFault failing(fault, f.files, SizeLimit, writesThrough);
        step();
    };
}

class FailedWriteTest : public FailedSaves,
                        public testing::WithParamInterface<std::tuple<FailedSave, WriteFault>> {};

TEST_P(FailedWriteTest, TellsKeepsTheOldFileAndALaterSaveSucceeds) {
    const auto& [save, fault] = GetParam();
    earlierRun();
    failAndRecover(dir, save, save.writeFailedMessage, false, failingWrites(fault));
}

std::string caseName(const testing::TestParamInfo<FailedWriteTest::ParamType>& info) {
    const auto& [save, fault] = info.param;
    return std::string(save.name) + "_" + writeFaultName(fault);
}

INSTANTIATE_TEST_SUITE_P(Saves, FailedWriteTest,
                         testing::Combine(testing::ValuesIn(Saves),
                                          testing::ValuesIn(writeFaults())),
                         caseName);

class FailedWriteWithOthersTest : public FailedSaves,
                                  public testing::WithParamInterface<WriteFault> {};

// Someone else's version is kept once: the save after a failed one finds
// it kept already and makes no second copy.
TEST_P(FailedWriteWithOthersTest, AnOutsideVersionIsKeptOnceThoughTheSaveFailed) {
    earlierRun();
    FakeForm f;
    if (Form_Load(f.ctx, dir.folderText())) Form_Shown(f.ctx);
    // No record file (a torn write), so kept rather than merged.
    const std::string outside("\"X\",\"\0\0\0\r\n", 10);
    dir.write("data.dat.new", outside);
    std::filesystem::rename(dir.file("data.dat.new"), dir.file("data.dat"));

    // The copy goes through, the table does not.
    failingWrites(GetParam(), 1)(f, [&] { EXPECT_FALSE(Ok_Item(f.ctx)); });
    EXPECT_TRUE(Ok_Item(f.ctx));

    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("data.dat.conflict")) copies.push_back(name);
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(dir.read(copies[0]), outside);
    EXPECT_EQ(sitesAtNextStart(dir), oldSites());
}

// Another machine's version merged into a save that then failed is taken
// in once: the save that follows writes the merged table, and the record
// both changed stands twice, not three times.
TEST_P(FailedWriteWithOthersTest, AMergeWhoseSaveFailedIsTakenInOnce) {
    earlierRun();
    FakeForm f;
    if (Form_Load(f.ctx, dir.folderText())) Form_Shown(f.ctx);
    FakeForm other;
    other.state.AppDir = dir.appDir();
    Data_Load(other.state, other.list1, other.dialogs);
    other.state.SiteData[0].field[ID] = u"向こう";
    ASSERT_TRUE(Ok_Item(other.ctx));

    const Text site = *f.state.SiteData[0].field[Site];
    f.text1[Site].setText(site);
    f.text1[ID].setText(u"こちら");
    f.dialogs.answers = {true};
    failingWrites(GetParam())(f, [&] { Regist_Item(f.ctx); });
    EXPECT_TRUE(f.state.OrderChanged);
    EXPECT_TRUE(Ok_Item(f.ctx));

    std::vector<Text> expected = oldSites();
    expected.insert(expected.begin() + 1, site + u" (他の端末 2026/12/22 09:30)");
    EXPECT_EQ(sitesAtNextStart(dir), expected);
    EXPECT_EQ(f.list1.items.size(), expected.size() + 1) << "and the trailing slot";
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedWriteWithOthersTest, testing::ValuesIn(writeFaults()),
                         [](const auto& info) { return std::string(writeFaultName(info.param)); });

}  // namespace
}  // namespace tornelle::test
