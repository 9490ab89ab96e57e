// A data.dat that another program holds open without sharing (an editor,
// a backup tool) cannot be read: the start says so, a registration is kept
// in a copy beside it and named, and the held file is left as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include "program_folder.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

TEST(HeldDataFile, ARegistrationGoesToACopyAndTheHeldFileStays) {
    ProgramFolder folder;
    const std::string before = folder.data();
    HANDLE held = ::CreateFileW(folder.dir.file("data.dat").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    auto program = folder.startDriven();
    const std::string start = program->seen().front();
    EXPECT_EQ(start.rfind("box データファイルを読み込めませんでした。", 0), 0u) << start;
    // Paths named as Windows writes them.
    EXPECT_NE(start.find(fs::path(folder.dir.file("data.dat")).make_preferred().string()),
              std::string::npos)
        << start;
    program->send("register siteNew");
    ASSERT_TRUE(program->waitFor("done register"));
    const std::string told = program->waitFor("box ").value_or("");
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder.dir.path()))
        if (entry.path().filename().string().starts_with("data.dat.unsaved-"))
            copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u) << told;
    EXPECT_NE(told.find("保存しませんでした"), std::string::npos) << told;
    EXPECT_NE(told.find(fs::path(copies[0]).make_preferred().string()), std::string::npos) << told;
    EXPECT_NE(folder.dir.read(copies[0].filename().string()).find("\"siteNew\""),
              std::string::npos);
    program->send("close");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
    ::CloseHandle(held);
    EXPECT_EQ(folder.data(), before);
}

}  // namespace
}  // namespace tornelle::test
