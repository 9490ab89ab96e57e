#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "program_process.h"

namespace tornelle::test {

struct ProgramProcess::Child {
    pid_t pid = -1;
    int input = -1, output = -1;
};

ProgramProcess::ProgramProcess(const std::filesystem::path& program,
                               const std::filesystem::path& folder, const std::string& name,
                               const ProcessOptions& options)
    : child_(std::make_unique<Child>()) {
    const std::filesystem::path copy = folder / (name + ExecutableSuffix);
    if (!std::filesystem::exists(copy)) std::filesystem::copy_file(program, copy);
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return;
    }
    std::vector<std::string> argv{copy.string()};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> env = options.environment;
    for (const char* keep : {"PATH", "HOME", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(keep)) env.push_back(std::string(keep) + "=" + value);
    std::fflush(nullptr);
    // A program that died early must fail the test with a message, not
    // end it with SIGPIPE on the next command; the child gets the default.
    ::signal(SIGPIPE, SIG_IGN);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        if (options.errorsToOutput) ::dup2(fromChild[1], STDERR_FILENO);
        // What the program must face as it comes, not as the test
        // process happens to have it.
        ::signal(SIGXFSZ, SIG_DFL);
        if (options.fileSizeLimit) {
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        if (options.user && (::setgroups(0, nullptr) != 0 || ::setgid(*options.user) != 0 ||
                             ::setuid(*options.user) != 0))
            ::_exit(126);
        if (options.unlimitedCores) {
            const rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_CORE, &limit) != 0) ::_exit(126);
        }
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        std::vector<char*> args, envp;
        for (std::string& a : argv) args.push_back(a.data());
        for (std::string& e : env) envp.push_back(e.data());
        args.push_back(nullptr);
        envp.push_back(nullptr);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    child_->pid = pid;
    child_->input = toChild[1];
    child_->output = fromChild[0];
}

ProgramProcess::~ProgramProcess() {
    if (child_->pid > 0 && !status_) {
        ::kill(child_->pid, SIGKILL);
        wait();
    }
    if (child_->input >= 0) ::close(child_->input);
    if (child_->output >= 0) ::close(child_->output);
}

int ProgramProcess::pid() const {
    return child_->pid;
}

void ProgramProcess::send(const std::string& line) {
    const std::string bytes = line + "\n";
    ASSERT_EQ(::write(child_->input, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
}

bool ProgramProcess::read(std::chrono::milliseconds left) {
    pollfd ready{child_->output, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return true;
    char bytes[4096];
    const ssize_t n = ::read(child_->output, bytes, sizeof bytes);
    if (n <= 0) return false;
    buffer_.append(bytes, static_cast<std::size_t>(n));
    return true;
}

std::optional<int> ProgramProcess::wait(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int status = 0;
        const pid_t done = ::waitpid(child_->pid, &status, WNOHANG);
        if (done == child_->pid) {
            status_ = status;
        } else if (done < 0 && errno != EINTR) {
            return std::nullopt;
        } else if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        } else {
            ::usleep(20000);
        }
    }
    return status_;
}

bool exitedWith(const std::optional<int>& status, int code) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

}  // namespace tornelle::test
