// Two copies started on one folder: the second reads and writes nothing,
// and the first, brought to the front, goes on as before. The channel
// between them answers only the same user, and nothing sent on it grows or
// stops the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_folder.h"
#include "second_start.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

TEST(OneCopyPerFolder, ASecondStartBringsTheFirstToTheFrontAndTouchesNoFile) {
    Session session;
    ProgramFolder folder;
    fs::copy_file(ProgramFile, folder.dir.file("tornelle" + ExecutableSuffix));
    auto first = startBehindADecoy(folder, session);
    const auto before = folderSnapshot(folder.dir.path());

    expectRaisedBySecondStart(*first, folder.dir.path(), session);
    EXPECT_EQ(folderSnapshot(folder.dir.path()), before);

    first->send("register siteA");
    EXPECT_NE(first->waitFor("box ")->find("登録しました"), std::string::npos);
    first->send("close");
    EXPECT_TRUE(exitedWith(first->wait(), 0));
    // A new site comes first, the others follow unchanged.
    const std::string data = folder.data();
    EXPECT_EQ(data.rfind("\"siteA\",", 0), 0u) << data;
    EXPECT_TRUE(data.ends_with("\r\n" + siteLine("site1") + siteLine("site2") + siteLine("site3")))
        << data;
}

}  // namespace
}  // namespace tornelle::test
