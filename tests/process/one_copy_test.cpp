// Two copies started on one folder: the second reads and writes nothing,
// and the first, brought to the front, goes on as before.
#include <gtest/gtest.h>

#include "core/instance_lock.h"
#include "program_folder.h"
#include "support/u8.h"

namespace tornelle::test {
namespace {

TEST(OneCopyPerFolder, ASecondStartBringsTheFirstToTheFrontAndTouchesNoFile) {
    ProgramFolder folder;
    std::filesystem::copy_file(ProgramFile, folder.dir.file("tornelle"));
    auto first = folder.startDriven();
    first->send("decoy");
    ASSERT_TRUE(first->waitFor("done decoy"));
    first->send("active");
    ASSERT_EQ(first->waitFor("active "), "decoy");
    const auto before = folderSnapshot(folder.dir.path());

    ProgramProcess second(ProgramFile, folder.dir.path(), "tornelle");
    // A second window or a message box would keep it running.
    EXPECT_TRUE(exitedWith(second.wait(), 0)) << "the first copy did not answer";
    EXPECT_EQ(folderSnapshot(folder.dir.path()), before);

    first->send("active");
    EXPECT_EQ(first->waitFor("active "), "Form1");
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

TEST(OneCopyPerFolder, AHolderThatDoesNotAnswerIsNamedInAMessage) {
    ProgramFolder folder;
    // A killed copy leaves no lock behind ...
    auto killed = folder.startDriven();
    ::kill(killed->pid(), SIGKILL);
    ASSERT_TRUE(killed->wait());
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(folder.dir.appDir() + Text(LockFileName)), LockStatus::Held);
    // ... and a holder that is not the program cannot be asked to the front.
    const auto before = folderSnapshot(folder.dir.path());
    ProgramProcess second(DrivenFile, folder.dir.path(), "tornelle_driven");
    const std::optional<std::string> message = second.waitFor("box ");
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("このフォルダーでは Tornelle がすでに起動しています。"),
              std::string::npos);
    EXPECT_NE(message->find(folder.dir.path().string()), std::string::npos) << *message;
    EXPECT_TRUE(exitedWith(second.wait(), 1));
    EXPECT_EQ(folderSnapshot(folder.dir.path()), before);
}

}  // namespace
}  // namespace tornelle::test
