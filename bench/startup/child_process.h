// Running one start-up child and reading what it reports: the one part of
// the start-up runner that differs between POSIX and Windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tornelle::bench {

struct ChildRun {
    std::string out;       // all it printed on stdout
    double peakBytes = 0;  // its peak resident memory (Windows: working set)
};

// Starts `command` (the program first; on Windows a bare file name is
// looked up beside the runner first), reads its stdout to the end and waits
// for it. No value when it could not start or did not exit with status 0;
// the reason is printed on stderr.
std::optional<ChildRun> runChild(const std::vector<std::string>& command);

// Keeps every child started from now on on one CPU, at the highest
// priority the runner may give it, so that a loaded machine neither
// preempts a child nor spreads its threads over CPUs that others keep busy:
// each start then costs nearly the same CPU time on a busy machine as on an
// idle one. Returns a line that says how the children run.
std::string keepChildrenOnOneCpu();

// A program left running beside the measured children, as the other Qt
// programs of a desktop are: the pages of Qt's code and of the font that it
// has read are then shared, not private, in the children measured
// meanwhile. Stopped and waited for on destruction.
class ResidentChild {
  public:
    explicit ResidentChild(const std::vector<std::string>& command);
    ~ResidentChild();
    ResidentChild(const ResidentChild&) = delete;
    ResidentChild& operator=(const ResidentChild&) = delete;
    bool started() const { return id_ != 0; }

  private:
    std::intptr_t id_ = 0;  // the process id (Windows: its handle); 0 when not started
};

}  // namespace tornelle::bench
