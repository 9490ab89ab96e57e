#include "program_process.h"

namespace tornelle::test {

std::optional<std::string> ProgramProcess::waitFor(const std::string& prefix,
                                                   std::chrono::seconds timeout) {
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
        if (left.count() <= 0 || !read(left)) return std::nullopt;
    }
}

}  // namespace tornelle::test
