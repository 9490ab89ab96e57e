// Writes that fail part-way, as on a full disk: by a file-size limit where
// the system has one (POSIX), and by the file faults on every system.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "support/failing_files.h"
#include "support/file_size_limit.h"

namespace tornelle::test {

enum class WriteFault { FileFaults, FileSizeLimit };

// The write faults this system can set up.
inline std::vector<WriteFault> writeFaults() {
#ifdef _WIN32
    return {WriteFault::FileFaults};
#else
    return {WriteFault::FileFaults, WriteFault::FileSizeLimit};
#endif
}

inline const char* writeFaultName(WriteFault fault) {
    return fault == WriteFault::FileFaults ? "FileFaults" : "FileSizeLimit";
}
inline void PrintTo(WriteFault fault, std::ostream* out) {
    *out << writeFaultName(fault);
}

// While alive, writes fail: with the limit, those that would pass `bytes`;
// with the faults, those after the first `writesThrough` (the next
// `writesFailing` of them only, when given).
class ScopedWriteFault {
  public:
    ScopedWriteFault(WriteFault fault, FailingFiles& files, std::uint64_t bytes, int writesThrough,
                     int writesFailing = FailingFiles::Always)
        : files_(files) {
        if (fault == WriteFault::FileFaults) {
            files_.fail(FileStep::Write, writesThrough, writesFailing);
            return;
        }
#ifndef _WIN32
        limit_.emplace(static_cast<rlim_t>(bytes));
#else
        (void)bytes;
#endif
    }
    ~ScopedWriteFault() {
        files_.stop();
    }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

  private:
    FailingFiles& files_;
#ifndef _WIN32
    std::optional<FileSizeLimit> limit_;
#endif
};

}  // namespace tornelle::test
