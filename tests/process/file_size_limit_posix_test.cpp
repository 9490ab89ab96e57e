// A file-size limit (ulimit -f) with SIGXFSZ at its default: a save that
// would pass it fails and is reported instead of the signal killing the
// program part-way through the write.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "program_folder.h"

namespace tornelle::test {
namespace {

TEST(FileSizeLimit, ASaveBeyondItIsReportedAndTheProgramGoesOn) {
    ProgramFolder folder(100);
    const std::string before = folder.data();
    // Every other file the program writes here is smaller than data.dat.
    ProcessOptions options;
    options.fileSizeLimit = before.size();
    auto program = folder.startDriven(options);
    program->send("register siteNew");
    ASSERT_TRUE(program->waitFor("done register"));
    const std::optional<std::string> message = program->waitFor("box ");
    ASSERT_TRUE(message) << "no report";
    EXPECT_NE(message->find("データファイル"), std::string::npos) << *message;
    program->send("active");
    EXPECT_TRUE(program->waitFor("active ")) << "the program did not go on";
    // The closing names what reached no file; the user closes all the same.
    program->send("answer はい");
    ASSERT_TRUE(program->waitFor("done answer"));
    program->send("close");
    const std::optional<std::string> question = program->waitFor("box ");
    ASSERT_TRUE(question);
    EXPECT_NE(question->find("終了しますか？"), std::string::npos) << *question;
    const std::optional<int> status = program->wait();
    ASSERT_TRUE(status);
    EXPECT_FALSE(WIFSIGNALED(*status)) << "killed by signal " << WTERMSIG(*status);
    EXPECT_TRUE(exitedWith(status, 0));
    EXPECT_EQ(folder.data(), before);
}

}  // namespace
}  // namespace tornelle::test
