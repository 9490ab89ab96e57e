// A save while another program holds data.dat open without sharing
// deletion: Windows refuses the replace.
#include <gtest/gtest.h>
#include <windows.h>

#include "records_fixture.h"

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
    const bool saved = static_cast<bool>(Ok_Item(ctx()));
    ::CloseHandle(held);

    EXPECT_FALSE(saved);
    EXPECT_EQ(data(), before);
    EXPECT_TRUE(f.state.OrderChanged);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_FALSE(f.dialogs.messages[0].empty());
}

}  // namespace
}  // namespace tornelle::test
