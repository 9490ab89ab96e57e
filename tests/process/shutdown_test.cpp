// Ends that do not come from the close box: the end of the desktop
// session here, the signals of a kill, a logout or a closed terminal and a
// display that goes away in shutdown_posix_test.cpp. Each saves the moved
// order, the memo and the settings.
#include <gtest/gtest.h>

#include "changed_order_and_memo.h"
#include "program_folder.h"

namespace tornelle::test {
namespace {

// The session manager's commit request (Windows: as the user logs off),
// with the window alone or the Setup dialog over it: the program saves
// and ends.
TEST(SessionEnd, TheCommitRequestSavesAndEnds) {
    for (const bool setupOpen : {false, true}) {
        SCOPED_TRACE(setupOpen ? "setup open" : "window alone");
        ProgramFolder folder;
        auto program = folder.startDriven();
        changeOrderAndMemo(*program);
        if (setupOpen) {
            program->send("setup");
            ASSERT_TRUE(program->waitFor("dialog Form2"));
        }
        program->send("session");
        EXPECT_TRUE(exitedWith(program->wait(), 0));
        EXPECT_FALSE(program->waitFor("no session manager"));
        expectChangesSaved(folder);
    }
}

}  // namespace
}  // namespace tornelle::test
