// The program's memory holds the loaded passwords: a crash writes no core
// file and no crash dump of it, whatever limits it was started with.
// On POSIX: no core file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>

#include "program_folder.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

// The soft and hard limits on core files, as /proc/<pid>/limits shows them.
std::string coreLimits(int pid) {
    const std::string name = "Max core file size";
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    std::string line;
    while (std::getline(limits, line)) {
        if (!line.starts_with(name)) continue;
        std::istringstream fields(line.substr(name.size()));
        std::string soft, hard;
        fields >> soft >> hard;
        return soft + " " + hard;
    }
    return {};
}

// Started with no limit on core files, it takes none, is not dumpable, and
// a crash leaves no core in its folder (the working folder, where the
// kernel writes one by default).
TEST(CrashDumps, ACrashWritesNoCore) {
    ProgramFolder folder;
    ProcessOptions options;
    options.unlimitedCores = true;
    auto program = folder.startDriven(options);
    EXPECT_EQ(coreLimits(program->pid()), "0 0");
#ifdef __linux__
    program->send("facts");
    EXPECT_EQ(program->waitFor("dumpable "), "0");
#endif
    if (UnderAddressSanitizer) return;  // it reports a SIGSEGV and exits
    ::kill(program->pid(), SIGSEGV);
    const std::optional<int> status = program->wait();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGSEGV) << *status;
    EXPECT_FALSE(WCOREDUMP(*status));
    for (const auto& entry : fs::directory_iterator(folder.dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("core")) << entry.path();
}

}  // namespace
}  // namespace tornelle::test
