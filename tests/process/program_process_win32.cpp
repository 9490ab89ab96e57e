#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <thread>

#include "program_process.h"

namespace tornelle::test {
namespace {

namespace fs = std::filesystem;

std::wstring wide(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

// Each argument quoted; the tests' arguments hold no quotes.
std::wstring commandLine(const std::vector<std::wstring>& command) {
    std::wstring line;
    for (const std::wstring& arg : command) {
        if (!line.empty()) line += L' ';
        line += L'"' + arg + L'"';
    }
    return line;
}

std::wstring nameOf(const std::wstring& entry) {
    std::wstring name = entry.substr(0, entry.find(L'=', 1));
    std::transform(name.begin(), name.end(), name.begin(), ::towupper);
    return name;
}

// The tests' own environment with the options' entries over it.
std::wstring environmentBlock(const std::vector<std::string>& entries) {
    std::map<std::wstring, std::wstring> variables;
    const wchar_t* own = ::GetEnvironmentStringsW();
    for (const wchar_t* at = own; *at; at += std::wcslen(at) + 1) variables[nameOf(at)] = at;
    ::FreeEnvironmentStringsW(const_cast<wchar_t*>(own));
    for (const std::string& entry : entries) variables[nameOf(wide(entry))] = wide(entry);
    std::wstring block;
    for (const auto& [name, entry] : variables) block += entry + L'\0';
    return block + L'\0';
}

// A program built here starts only with its DLLs and Qt plugins beside it,
// as the build places them beside the original: they are linked (or
// copied) into the folder too.
void placeRuntimeBeside(const fs::path& program, const fs::path& folder) {
    for (const char* sub : {"", "platforms", "styles"}) {
        const fs::path from = program.parent_path() / sub;
        if (!fs::is_directory(from)) continue;
        fs::create_directories(folder / sub);
        for (const auto& entry : fs::directory_iterator(from)) {
            const fs::path target = folder / sub / entry.path().filename();
            if (entry.path().extension() != ".dll" || fs::exists(target)) continue;
            std::error_code linked;
            fs::create_hard_link(entry.path(), target, linked);
            if (linked) fs::copy_file(entry.path(), target);
        }
    }
}

}  // namespace

struct ProgramProcess::Child {
    PROCESS_INFORMATION process{};
    HANDLE input = nullptr, output = nullptr;
};

ProgramProcess::ProgramProcess(const fs::path& program, const fs::path& folder,
                               const std::string& name, const ProcessOptions& options)
    : child_(std::make_unique<Child>()) {
    if (options.fileSizeLimit) ADD_FAILURE() << "Windows has no file-size limit";
    const fs::path copy = folder / (name + ExecutableSuffix);
    if (!fs::exists(copy)) fs::copy_file(program, copy);
    placeRuntimeBeside(program, folder);
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childInput = nullptr, childOutput = nullptr;
    if (!::CreatePipe(&childInput, &child_->input, &inherit, 0) ||
        !::CreatePipe(&child_->output, &childOutput, &inherit, 0)) {
        ADD_FAILURE() << "no pipes";
        return;
    }
    ::SetHandleInformation(child_->input, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(child_->output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::vector<std::wstring> command{copy.wstring()};
    for (const std::string& arg : options.arguments) command.push_back(wide(arg));
    std::wstring line = commandLine(command);
    std::wstring environment = environmentBlock(options.environment);
    const BOOL started = ::CreateProcessW(copy.c_str(), line.data(), nullptr, nullptr, TRUE,
                                          CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                          folder.c_str(), &startup, &child_->process);
    ::CloseHandle(childInput);
    ::CloseHandle(childOutput);
    if (!started) ADD_FAILURE() << "cannot start " << copy << " (error " << ::GetLastError() << ")";
}

ProgramProcess::~ProgramProcess() {
    if (child_->process.hProcess && !status_) {
        ::TerminateProcess(child_->process.hProcess, 137);
        wait();
    }
    for (HANDLE handle :
         {child_->input, child_->output, child_->process.hThread, child_->process.hProcess})
        if (handle) ::CloseHandle(handle);
}

int ProgramProcess::pid() const {
    return static_cast<int>(child_->process.dwProcessId);
}

void ProgramProcess::send(const std::string& line) {
    const std::string bytes = line + "\n";
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(child_->input, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                            nullptr));
    ASSERT_EQ(written, bytes.size());
}

// An anonymous pipe cannot be waited on: it is looked into until bytes come.
bool ProgramProcess::read(std::chrono::milliseconds left) {
    const auto deadline = std::chrono::steady_clock::now() + left;
    DWORD available = 0;
    for (;;) {
        if (!::PeekNamedPipe(child_->output, nullptr, 0, nullptr, &available, nullptr))
            return false;
        if (available > 0) break;
        if (std::chrono::steady_clock::now() > deadline) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    char bytes[4096];
    DWORD n = 0;
    if (!::ReadFile(child_->output, bytes, std::min<DWORD>(available, sizeof bytes), &n, nullptr) ||
        n == 0)
        return false;
    buffer_.append(bytes, n);
    return true;
}

std::optional<int> ProgramProcess::wait(std::chrono::seconds timeout) {
    if (!status_) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(timeout);
        if (!child_->process.hProcess ||
            ::WaitForSingleObject(child_->process.hProcess, static_cast<DWORD>(ms.count())) !=
                WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        ::GetExitCodeProcess(child_->process.hProcess, &code);
        status_ = static_cast<int>(code);
    }
    return status_;
}

bool exitedWith(const std::optional<int>& status, int code) {
    return status && *status == code;
}

}  // namespace tornelle::test
