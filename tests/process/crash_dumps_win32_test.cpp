// The program's memory holds the loaded passwords: a crash writes no core
// file and no crash dump of it, whatever limits it was started with.
// On Windows: Error Reporting leaves the program out.
#include <gtest/gtest.h>
#include <windows.h>

#include "program_folder.h"

namespace tornelle::test {
namespace {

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

}  // namespace
}  // namespace tornelle::test
