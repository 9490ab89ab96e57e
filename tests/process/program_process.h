// The program as a real process in a folder of its own: a copy of the
// program file is placed in the folder (the program keeps its files beside
// itself), started with pipes on its standard input and output, and ended
// with a kill when a test leaves it running.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tornelle::test {

// Everything under a folder: relative name -> size and modification time.
inline std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>
folderSnapshot(const std::filesystem::path& root) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = std::filesystem::relative(entry.path(), root).string();
        // A link is listed, not followed (it may point nowhere).
        if (entry.is_symlink()) {
            entries[name] = {0, {}};
            continue;
        }
        const auto size = entry.is_regular_file() ? entry.file_size() : 0;
        entries[name] = {size, entry.last_write_time()};
    }
    return entries;
}

struct ProcessOptions {
    std::vector<std::string> arguments;
    std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8"};
    std::optional<rlim_t> fileSizeLimit;
};

class ProgramProcess {
  public:
    // Copies `program` into `folder` as `name` and starts it there.
    ProgramProcess(const std::filesystem::path& program, const std::filesystem::path& folder,
                   const std::string& name, const ProcessOptions& options = {}) {
        const std::filesystem::path copy = folder / name;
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
            if (const char* value = std::getenv(keep))
                env.push_back(std::string(keep) + "=" + value);
        std::fflush(nullptr);
        // A program that died early must fail the test with a message, not
        // end it with SIGPIPE on the next command; the child gets the default.
        ::signal(SIGPIPE, SIG_IGN);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::signal(SIGPIPE, SIG_DFL);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            // What the program must face as it comes, not as the test
            // process happens to have it.
            ::signal(SIGXFSZ, SIG_DFL);
            if (options.fileSizeLimit) {
                const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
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
        input_ = toChild[1];
        output_ = fromChild[0];
    }
    ~ProgramProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (input_ >= 0) ::close(input_);
        if (output_ >= 0) ::close(output_);
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    pid_t pid() const { return pid_; }

    void send(const std::string& line) {
        const std::string bytes = line + "\n";
        ASSERT_EQ(::write(input_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The next line starting with `prefix` (lines before it are kept in
    // seen()); no value when the program ends or stays silent too long.
    std::optional<std::string> waitFor(const std::string& prefix,
                                       std::chrono::seconds timeout = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::size_t end;
            while ((end = buffer_.find('\n')) != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                seen_.push_back(line);
                if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd ready{output_, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
            char bytes[4096];
            const ssize_t n = ::read(output_, bytes, sizeof bytes);
            if (n <= 0) return std::nullopt;
            buffer_.append(bytes, static_cast<std::size_t>(n));
        }
    }
    const std::vector<std::string>& seen() const { return seen_; }

    // Its wait status once it has ended; no value if it runs on past the
    // timeout.
    std::optional<int> wait(std::chrono::seconds timeout = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!status_) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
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

  private:
    pid_t pid_ = -1;
    int input_ = -1, output_ = -1;
    std::string buffer_;
    std::vector<std::string> seen_;
    std::optional<int> status_;
};

inline bool exitedWith(const std::optional<int>& status, int code) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

}  // namespace tornelle::test
