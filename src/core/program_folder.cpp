#include "core/program_folder.h"

#include <optional>
#include <utility>

#include "core/app_files.h"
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

// Creates every missing folder of an absolute path, each one 0700. A folder
// on the way may be a link (a user's ~/.local/share moved elsewhere, a
// distribution's /home); the last one may be a link only when
// folderRefusal accepts it. Gives the folder that could not be made and
// whether a file has its name, no value when all is there.
std::optional<std::pair<Text, bool>> makeFolderPath(const Text& path) {
    // The root ("/", or a drive's "C:/") is there already.
    const bool drive = path.size() > 2 && path[1] == u':' && path[2] == PathSeparator;
    for (std::size_t end = path.find(PathSeparator, drive ? 3 : 1);;
         end = path.find(PathSeparator, end + 1)) {
        const Text part = path.substr(0, end);
        const bool last = end == Text::npos;
        if (!part.empty()) {
            const FileStatus made = makeFolder(part);
            const bool linked =
                made == FileStatus::WrongKind && (last || folderStatus(part) == FileStatus::Ok);
            if (made != FileStatus::Ok && !linked)
                return std::pair{part, made == FileStatus::WrongKind};
        }
        if (last) return std::nullopt;
    }
}

AppFolderChoice checked(Text folder, FolderNote note = FolderNote::None) {
    AppFolderChoice choice{std::move(folder), FolderRefusal::None, {}, FolderNote::None};
    choice.refusal = folderRefusal(choice.folder, choice.detail);
    if (choice.refusal == FolderRefusal::None) choice.note = note;
    return choice;
}

bool holds(const Text& folder, TextView name) {
    return modificationTime(withTrailingSeparator(folder) + Text(name)).has_value();
}

}  // namespace

bool isInstalledCopy(const Text& programFolder) {
    FileStatus status = FileStatus::Ok;
    (void)fileIdentity(installedMarkerPath(programFolder), status);
    return status == FileStatus::Ok;
}

AppFolderChoice chooseAppFolder(const Text& programFolder) {
    const bool installed = isInstalledCopy(programFolder);
    const std::optional<Text> data = userDataFolder();
    std::optional<Text> folder;
    if (data) folder = withTrailingSeparator(*data) + u"Tornelle";
    if (!installed && folderWritable(programFolder)) {
        if (folder && !holds(programFolder, DataFileName) && holds(*folder, DataFileName))
            return checked(std::move(*folder), FolderNote::KeptFallback);
        return checked(programFolder);
    }
    if (!folder) {
        if (installed) return {Text(), FolderRefusal::NoDataFolder, {}};
        return {programFolder, FolderRefusal::None, {}};
    }
    const bool first =
        !installed && !holds(*folder, DataFileName) && !holds(*folder, SettingsFileName);
    if (auto failed = makeFolderPath(*folder)) {
        const FolderRefusal refusal =
            failed->second ? FolderRefusal::NotAFolderOnTheWay : FolderRefusal::CannotCreate;
        return {std::move(*folder), refusal, std::move(failed->first)};
    }
    return checked(std::move(*folder), first ? FolderNote::FirstFallback : FolderNote::None);
}

}  // namespace tornelle
