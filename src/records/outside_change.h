// Changes made to data.dat by someone else while the program runs (a sync
// tool, an editor): a save never overwrites them silently.
#pragma once

#include <optional>

#include "records/site_controls.h"

namespace tornelle {

// What data.dat holds just before a save writes it.
enum class FileBeforeSave {
    AsSeen,   // what this run last read or wrote (or nothing is known yet)
    Outside,  // someone else's version, now also kept in a file beside it
    Gone,     // deleted by someone else: the save makes it anew
};

// Notes the version of data.dat that this run has just read or written.
void rememberDataFile(AppState& state, const FileIdentity& identity);

// Whether data.dat is still what this run last read or wrote.
bool dataFileAsSeen(const AppState& state);

// Before a save: when someone else changed data.dat, keeps their version
// as a new file "data.dat.conflict-YYYYMMDD-hhmmss" beside it and tells the
// user its path. No value when that version could not be kept: the user
// has been told, and the save must not go ahead.
std::optional<FileBeforeSave> keepOutsideVersion(SiteContext ctx);

}  // namespace tornelle
