#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdio>
#include <string>

#include "startup/child_process.h"

namespace tornelle::bench {
namespace {

// The priority class given to every child (a child inherits its parent's
// CPUs but not its priority class).
DWORD childPriority = 0;

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

// Each argument quoted; the runner's arguments hold no quotes.
std::wstring commandLine(const std::vector<std::string>& command) {
    std::wstring line;
    for (const std::string& arg : command) {
        if (!line.empty()) line += L' ';
        line += L'"' + wide(arg) + L'"';
    }
    return line;
}

std::string readAll(HANDLE pipe) {
    std::string out;
    char buffer[512];
    DWORD n = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
    return out;
}

}  // namespace

std::string keepChildrenOnOneCpu() {
    std::string where = "on the CPUs the scheduler picks";
    DWORD_PTR allowed = 0, system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &allowed, &system) && allowed != 0) {
        DWORD_PTR last = allowed;
        while (last & (last - 1)) last &= last - 1;  // keep the highest CPU
        if (::SetProcessAffinityMask(::GetCurrentProcess(), last)) {
            int index = 0;
            while ((DWORD_PTR{1} << index) != last) ++index;
            where = "on CPU " + std::to_string(index);
        }
    }
    const bool raised = ::SetPriorityClass(::GetCurrentProcess(), HIGH_PRIORITY_CLASS) != 0;
    if (raised) childPriority = HIGH_PRIORITY_CLASS;
    return "The children run " + where +
           (raised ? ", in the high priority class."
                   : ", at normal priority (raising it was refused).");
}

// With no application name, CreateProcess looks for the program in the
// runner's own folder first, where the build puts the children.
std::optional<ChildRun> runChild(const std::vector<std::string>& command) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return std::nullopt;
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine(command);
    const BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                          childPriority, nullptr, nullptr, &startup, &process);
    ::CloseHandle(writeEnd);
    if (!started) {
        ::CloseHandle(readEnd);
        std::fprintf(stderr, "cannot start %s (error %lu)\n", command[0].c_str(), ::GetLastError());
        return std::nullopt;
    }
    ChildRun run;
    run.out = readAll(readEnd);
    ::CloseHandle(readEnd);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    ::GetExitCodeProcess(process.hProcess, &status);
    PROCESS_MEMORY_COUNTERS memory{};
    const bool measured = ::GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (status != 0 || !measured) {
        std::fprintf(stderr, "%s failed (status %lu)\n", command[0].c_str(), status);
        return std::nullopt;
    }
    run.peakBytes = static_cast<double>(memory.PeakWorkingSetSize);
    return run;
}

ResidentChild::ResidentChild(const std::vector<std::string>& command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine(command);
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", command[0].c_str(), ::GetLastError());
        return;
    }
    ::CloseHandle(process.hThread);
    id_ = reinterpret_cast<std::intptr_t>(process.hProcess);
}

ResidentChild::~ResidentChild() {
    if (!started()) return;
    const auto process = reinterpret_cast<HANDLE>(id_);
    ::TerminateProcess(process, 0);
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
}

}  // namespace tornelle::bench
