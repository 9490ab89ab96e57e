// A save while another program holds data.dat open without sharing
// deletion: Windows refuses the replace.
#include <gtest/gtest.h>
#include <windows.h>

#include "records/save_report.h"
#include "records_fixture.h"
#include "support/u8.h"

namespace tornelle::test {
namespace {

TEST_F(RecordsTest, SaveOfADataFileHeldByAnotherProgramReportsAndKeepsTheOldFile) {
    start({"A", "B"});
    const std::string before = data();
    std::swap(f.state.SiteData[0], f.state.SiteData[1]);
    HANDLE held = ::CreateFileW(dir.file("data.dat").c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const SaveOutcome saved = Ok_Item(ctx());
    ::CloseHandle(held);

    EXPECT_FALSE(saved);
    EXPECT_EQ(data(), before);
    EXPECT_TRUE(f.state.OrderChanged);
    // The table is kept beside it, and the report says where.
    EXPECT_EQ(saved.kept, TableKept::InNewCopy);
    EXPECT_TRUE(saveReport(saved).ends_with(keptIn(dir))) << u8(saveReport(saved));
    EXPECT_EQ(dir.read(UnsavedName), recordLines({"B", "A"}));
}

// Held without sharing even reading once the program has read it: the save
// says that the file could not be read, not that someone changed it.
TEST_F(RecordsTest, ADataFileHeldWithoutSharingSinceTheLoadIsNamedAsUnreadable) {
    start({"A", "B"});
    const std::string before = data();
    HANDLE held = ::CreateFileW(dir.file("data.dat").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::swap(f.state.SiteData[0], f.state.SiteData[1]);
    const SaveOutcome saved = Ok_Item(ctx());
    ::CloseHandle(held);

    EXPECT_EQ(saved.failure, SaveFailure::UnreadableNow);
    EXPECT_TRUE(saveReport(saved).starts_with(u"データファイルを読み込めませんでした。\r\n" +
                                              dir.shown(u"data.dat") + u"\r\n("))
        << u8(saveReport(saved));
    EXPECT_TRUE(f.dialogs.messages.empty()) << "no conflict copy announced";
    EXPECT_EQ(data(), before);
    EXPECT_EQ(dir.read(UnsavedName), recordLines({"B", "A"}));
}

}  // namespace
}  // namespace tornelle::test
