#include "core/program_folder.h"

#include <cstdlib>
#include <optional>

#include "core/file_io.h"

namespace tornelle {

Text programFolder() {
    std::optional<Text> program = symlinkTarget(u"/proc/self/exe");
    std::size_t slash = program ? program->rfind(PathSeparator) : Text::npos;
    // Without /proc the program cannot tell where it lies; the working
    // folder is then the only place that is not a guess about someone
    // else's folder.
    if (slash == Text::npos) return u".";
    if (slash == 0) return Text(1, PathSeparator);
    return program->substr(0, slash);
}

Text withTrailingSeparator(const Text& folder) {
    if (!folder.empty() && folder.back() == PathSeparator) return folder;
    return folder + PathSeparator;
}

namespace {

// An environment variable that holds an absolute path; the XDG rules say to
// ignore a relative one.
std::optional<Text> absolutePathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    return fromUtf8(value);
}

std::optional<Text> userDataFolder() {
    if (auto xdg = absolutePathFromEnvironment("XDG_DATA_HOME")) return xdg;
    if (auto home = absolutePathFromEnvironment("HOME"))
        return withTrailingSeparator(*home) + u".local/share";
    return std::nullopt;
}

// Creates every missing folder of an absolute path, each one 0700.
bool makeFolderPath(const Text& path) {
    for (std::size_t end = path.find(PathSeparator, 1);; end = path.find(PathSeparator, end + 1)) {
        const Text part = path.substr(0, end);
        if (!part.empty() && makeFolder(part) != FileStatus::Ok) return false;
        if (end == Text::npos) return true;
    }
}

}  // namespace

Text appFolder(const Text& programFolder) {
    if (folderWritable(programFolder)) return programFolder;
    const std::optional<Text> data = userDataFolder();
    if (!data) return programFolder;
    Text folder = withTrailingSeparator(*data) + u"Tornelle";
    return makeFolderPath(folder) ? folder : programFolder;
}

}  // namespace tornelle
