// File faults for a test: one kind of step fails, from a given time on, as
// a failing disk or a network file system would make it fail.
#pragma once

#include <optional>

#include "core/file_faults.h"

namespace tornelle::test {

class FailingFiles final : public FileFaults {
  public:
    // Fails `step` every time after letting the first `failAfter` through.
    void fail(FileStep step, int failAfter = 0) {
        step_ = step;
        left_ = failAfter;
    }
    // Fails nothing from now on.
    void stop() { step_.reset(); }

    bool fails(FileStep step) override {
        if (step != step_) return false;
        if (left_ == 0) return true;
        --left_;
        return false;
    }

  private:
    std::optional<FileStep> step_;
    int left_ = 0;
};

}  // namespace tornelle::test
