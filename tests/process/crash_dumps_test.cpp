// The program's memory holds the loaded passwords: a crash writes no core
// file and no crash dump of it, whatever limits it was started with.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#endif

#include <fstream>
#include <sstream>
#include <string>

#include "program_folder.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Where Error Reporting keeps the programs it leaves out, for this user:
// Windows' key, and the one Wine uses.
const wchar_t* const ExclusionKeys[] = {
    L"Software\\Microsoft\\Windows\\Windows Error Reporting\\ExcludedApplications",
    L"Software\\Microsoft\\Windows Error Reporting\\ExcludedApplications"};

// Whether Error Reporting leaves the program file of this name out.
bool excludedFromErrorReporting(const wchar_t* name) {
    for (const wchar_t* key : ExclusionKeys) {
        DWORD value = 0;
        DWORD size = sizeof value;
        if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value,
                           &size) == ERROR_SUCCESS &&
            value == 1)
            return true;
    }
    return false;
}

TEST(CrashDumps, ErrorReportingLeavesTheProgramOut) {
    for (const wchar_t* key : ExclusionKeys)
        (void)::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"tornelle_driven.exe");
    ASSERT_FALSE(excludedFromErrorReporting(L"tornelle_driven.exe"));
    ProgramFolder folder;
    auto program = folder.startDriven();
    EXPECT_TRUE(excludedFromErrorReporting(L"tornelle_driven.exe"));
    program->send("exit");
    EXPECT_TRUE(exitedWith(program->wait(), 0));
}
#else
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
#endif

}  // namespace
}  // namespace tornelle::test
