#include "core/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tornelle {
namespace {

TEST(ProgramFolder, IsTheFolderHoldingTheRunningProgram) {
    Text folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), PathSeparator);
#ifdef _WIN32
    const char* const program = "core_tests.exe";
#else
    const char* const program = "core_tests";
#endif
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(folder) / program));
}

TEST(ProgramFolder, WithTrailingSeparatorEndsWithExactlyOne) {
    struct Case {
        Text folder;
        Text expected;
    } cases[] = {
        {u"/", u"/"},
        {u"/opt/tornelle", u"/opt/tornelle/"},
        {u"/opt/tornelle/", u"/opt/tornelle/"},
        {u"C:/", u"C:/"},
    };
    for (const Case& c : cases) EXPECT_EQ(withTrailingSeparator(c.folder), c.expected);
}

}  // namespace
}  // namespace tornelle
