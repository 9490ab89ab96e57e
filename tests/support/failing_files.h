// File faults for a test: one kind of step fails, from a given time on, as
// a failing disk or a network file system would make it fail.
#pragma once

#include <optional>

#include "core/file_faults.h"

namespace tornelle::test {

class FailingFiles final : public FileFaults {
  public:
    static constexpr int Always = -1;

    // Fails `step` after letting the first `failAfter` through: every time,
    // or the next `times` only.
    void fail(FileStep step, int failAfter = 0, int times = Always) {
        step_ = step;
        left_ = failAfter;
        failing_ = times;
    }
    // Fails nothing from now on.
    void stop() { step_.reset(); }

    bool fails(FileStep step) override {
        if (step != step_) return false;
        if (left_ > 0) {
            --left_;
            return false;
        }
        if (failing_ == 0) return false;
        if (failing_ > 0) --failing_;
        return true;
    }

  private:
    std::optional<FileStep> step_;
    int left_ = 0;
    int failing_ = Always;
};

}  // namespace tornelle::test
