#include "app/export_leftover.h"

#include "core/file_io.h"
#include "core/program_folder.h"

namespace tornelle {
namespace {

Text notePath(const AppState& state) {
    return state.AppDir + Text(ExportNoteName);
}

// The export's temporary file is named after the CSV; only Tornelle makes
// names of that form.
bool isCsvName(TextView name) {
    if (name.size() < 4) return false;
    Text suffix(name.substr(name.size() - 4));
    for (char16_t& c : suffix)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return suffix == u".csv";
}

// The folder of a path the save dialog gave, in the system's form.
Text folderOf(const Text& path) {
    const std::size_t slash = path.find_last_of(u"/\\");
    if (slash == Text::npos) return Text(u".");
    if (slash == 0) return path.substr(0, 1);
    return path.substr(0, slash);
}

}  // namespace

void noteExportFolder(const AppState& state, const Text& path) {
    (void)replaceWholeFile(notePath(state), toUtf8(folderOf(path)), FileAccess::OwnerOnly);
}

void forgetExportFolder(const AppState& state) {
    (void)deleteFile(notePath(state));
}

void removeLeftoverOfKilledExport(const AppState& state) {
    const ReadResult note = readWholeFile(notePath(state));
    if (note.status != FileStatus::Ok) return;
    if (!note.bytes.empty()) (void)removeTempFiles(fromUtf8(note.bytes), isCsvName);
    forgetExportFolder(state);
}

}  // namespace tornelle
