// The closing question where POSIX sends the fault: an ending signal.
#include <gtest/gtest.h>
#include <signal.h>

#include "closing_question.h"
#include "program_folder.h"

namespace tornelle::test {
namespace {

// An ending signal while the closing's question waits for the user: the
// question is cancelled, the closing runs again without asking, and the
// program ends.
TEST(KeptChanges, ASignalDuringTheClosingQuestionStillEndsTheProgram) {
    ProgramFolder folder;
    auto program = folder.startDriven();
    closeWithAMemoThatCannotBeSaved(*program, folder, "-");
    ::kill(program->pid(), SIGTERM);
    EXPECT_TRUE(exitedWith(program->wait(), 0));
}

}  // namespace
}  // namespace tornelle::test
