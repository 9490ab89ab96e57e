#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "startup/child_process.h"

extern char** environ;

namespace tornelle::bench {
namespace {

std::string readAll(int fd) {
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) return out;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace

// Children inherit the runner's CPU set and nice value.
std::string keepChildrenOnOneCpu() {
    std::string where = "on the CPUs the scheduler picks";
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        int last = -1;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) last = cpu;
        cpu_set_t one;
        CPU_ZERO(&one);
        if (last >= 0) CPU_SET(last, &one);
        if (last >= 0 && ::sched_setaffinity(0, sizeof one, &one) == 0)
            where = "on CPU " + std::to_string(last);
    }
    const bool raised = ::setpriority(PRIO_PROCESS, 0, -20) == 0;
    return "The children run " + where +
           (raised ? ", at nice -20." : ", at the runner's priority (raising it was refused).");
}

// Peak memory is the child's own: posix_spawn shares no pages of ours.
std::optional<ChildRun> runChild(const std::vector<std::string>& command) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        std::fprintf(stderr, "cannot start %s\n", command[0].c_str());
        return std::nullopt;
    }
    ChildRun run;
    run.out = readAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", command[0].c_str(), status);
        return std::nullopt;
    }
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    return run;
}

ResidentChild::ResidentChild(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0)
        id_ = pid;
    else
        std::fprintf(stderr, "cannot start %s\n", command[0].c_str());
}

ResidentChild::~ResidentChild() {
    if (!started()) return;
    const auto pid = static_cast<pid_t>(id_);
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace tornelle::bench
