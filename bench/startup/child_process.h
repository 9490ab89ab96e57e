// Running one start-up child and reading what it reports: the one part of
// the start-up runner that differs between POSIX and Windows.
#pragma once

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

}  // namespace tornelle::bench
