// A first copy on the screen behind a window of its own, and a second start
// that should raise it: what the one-copy tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/running_copy_channel.h"
#include "program_folder.h"

namespace tornelle::test {

// A session of the test's own: the runtime folder where the channel's
// socket lies, as the desktop session gives it.
struct Session {
    TempDir runtime;
    ProcessOptions options;
    Session() {
        std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
        options.environment.push_back("XDG_RUNTIME_DIR=" + runtime.path().string());
    }
    std::string socketPath(const TempDir& folder) const {
        return (runtime.path() / runningCopyChannelName(folder.appDir()).value()).string();
    }
};

// The first copy, on the screen, with a window of its own in front.
inline std::unique_ptr<ProgramProcess> startBehindADecoy(const ProgramFolder& folder,
                                                         const Session& session) {
    auto first = folder.startDriven(session.options);
    first->send("decoy");
    EXPECT_TRUE(first->waitFor("done decoy"));
    first->send("active");
    EXPECT_EQ(first->waitFor("active "), "decoy");
    return first;
}

// A later start of the program file in `place` (the folder, or another path
// to it) raised the first copy and ended.
inline void expectRaisedBySecondStart(ProgramProcess& first, const std::filesystem::path& place,
                                      const Session& session) {
    ProgramProcess second(ProgramFile, place, "tornelle", session.options);
    EXPECT_TRUE(exitedWith(second.wait(), 0)) << "the first copy did not answer";
    first.send("active");
    EXPECT_EQ(first.waitFor("active "), "Form1");
}

}  // namespace tornelle::test
