#include "core/crash_dumps.h"

#include <werapi.h>
#include <windows.h>

#include <string>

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
