// Linux names the running program in /proc/self/exe.
#include "core/program_file.h"

#include <unistd.h>

#include <string>

namespace tornelle {

std::optional<Text> programFilePath() {
    std::string buffer(256, '\0');
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::nullopt;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return fromPathBytes(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace tornelle
