#include "core/program_folder.h"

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

}  // namespace tornelle
