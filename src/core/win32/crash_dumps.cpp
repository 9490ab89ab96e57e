#include "core/crash_dumps.h"

#include <windows.h>

#include <string>

// MinGW's werapi.h does not compile; the one function used here, as
// wer.dll exports it.
extern "C" __declspec(dllimport) HRESULT WINAPI
    WerAddExcludedApplication(PCWSTR exeName, BOOL allUsers);

namespace tornelle {

void keepMemoryOutOfDumps() {
    ::SetErrorMode(::GetErrorMode() | SEM_NOGPFAULTERRORBOX);
    // Error Reporting keeps the exclusion by the program file's name, for
    // this user only.
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    path.resize(length);
    (void)::WerAddExcludedApplication(path.c_str(), FALSE);
}

}  // namespace tornelle
