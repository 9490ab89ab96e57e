// A file-size limit for the test process itself.
#pragma once

#include <signal.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace tornelle::test {

// Writes beyond `bytes` fail (EFBIG) while it is alive: a save that fails
// part-way, as on a full disk.
#ifndef _WIN32
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};
#endif

}  // namespace tornelle::test
