// Linux names the running program in /proc/self/exe; the XDG rules name
// the user's data folder.
#include "core/program_file.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/program_folder.h"

namespace tornelle {
namespace {

// An environment variable that holds an absolute path; the XDG rules say to
// ignore a relative one.
std::optional<Text> absolutePathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    return fromUtf8(value);
}

}  // namespace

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

std::optional<Text> userDataFolder() {
    if (auto xdg = absolutePathFromEnvironment("XDG_DATA_HOME")) return xdg;
    if (auto home = absolutePathFromEnvironment("HOME"))
        return withTrailingSeparator(*home) + u".local/share";
    return std::nullopt;
}

}  // namespace tornelle
