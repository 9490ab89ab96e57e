// Started where there is no desktop (an SSH session, a cron job): the real
// program says so in one line on standard error and exits with status 1,
// touching no file, rather than ending with abort().
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "program_folder.h"

namespace tornelle::test {
namespace {

TEST(NoDisplay, OneLineOnStandardErrorAndStatusOne) {
    const struct {
        const char* name;
        std::vector<std::string> environment;
    } cases[] = {
        {"platform unset", {"LANG=C.UTF-8"}},
        {"xcb", {"QT_QPA_PLATFORM=xcb", "LANG=C.UTF-8"}},
        {"a display that is not there", {"QT_QPA_PLATFORM=xcb", "DISPLAY=:97", "LANG=C.UTF-8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::filesystem::exists("/tmp/.X11-unix/X97") && c.environment.size() == 3) continue;
        ProgramFolder folder;
        const auto before = folderSnapshot(folder.dir.path());
        ProcessOptions options;
        options.environment = c.environment;
        options.errorsToOutput = true;
        ProgramProcess program(ProgramFile, folder.dir.path(), "tornelle", options);
        const std::optional<std::string> line = program.waitFor("");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->rfind("tornelle: needs a graphical desktop, and none could be opened", 0),
                  0u)
            << *line;
        const std::optional<int> status = program.wait();
        ASSERT_TRUE(status);
        EXPECT_FALSE(WIFSIGNALED(*status)) << WTERMSIG(*status);
        EXPECT_TRUE(exitedWith(status, 1));
        EXPECT_EQ(program.waitFor(""), std::nullopt) << "a second line";
        // The folder holds the program's copy and nothing new.
        auto after = folderSnapshot(folder.dir.path());
        after.erase("tornelle");
        EXPECT_EQ(after, before);
    }
}

}  // namespace
}  // namespace tornelle::test
