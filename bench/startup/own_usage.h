// What a start-up child has used of the machine so far, read by the child
// itself at its first show: before its shut-down adds to the figures.
#pragma once

namespace tornelle::bench {

struct OwnUsage {
    double cpuSeconds = 0;    // user + system time of all its threads since exec
    double peakBytes = 0;     // peak resident memory (VmHWM; Windows: peak working set)
    double privateBytes = 0;  // memory no other process shares (Private_Clean +
                              // Private_Dirty; Windows: private bytes)
};

// Zero in a figure that could not be read.
OwnUsage ownUsage();

}  // namespace tornelle::bench
