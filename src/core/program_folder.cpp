#include "core/program_folder.h"

#include <optional>

#include "core/file_io.h"
#include "core/program_file.h"

namespace tornelle {

Text programFolder() {
    std::optional<Text> program = programFilePath();
    std::size_t slash = program ? program->rfind(PathSeparator) : Text::npos;
    // When the system cannot tell where the program lies, the working folder
    // is the only place that is not a guess about someone else's folder.
    if (slash == Text::npos) return u".";
    if (slash == 0) return Text(1, PathSeparator);
    return program->substr(0, slash);
}

Text withTrailingSeparator(const Text& folder) {
    if (!folder.empty() && folder.back() == PathSeparator) return folder;
    return folder + PathSeparator;
}

namespace {

// Creates every missing folder of an absolute path, each one 0700.
bool makeFolderPath(const Text& path) {
    // The root ("/", or a drive's "C:/") is there already.
    const bool drive = path.size() > 2 && path[1] == u':' && path[2] == PathSeparator;
    for (std::size_t end = path.find(PathSeparator, drive ? 3 : 1);;
         end = path.find(PathSeparator, end + 1)) {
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
