// Changes made to data.dat by someone else while the program runs (a sync
// tool, an editor): a save never overwrites them silently.
#pragma once

#include <optional>

#include "records/data_file_ports.h"

namespace tornelle {

// What data.dat holds just before a save writes it.
enum class FileBeforeSave {
    AsSeen,   // what this run last read or wrote (or nothing is known yet)
    Outside,  // someone else's version
    Gone,     // deleted by someone else: the save makes it anew
};

// Notes the version of data.dat that this run has just read or written.
void rememberDataFile(AppState& state, const FileIdentity& identity);

// Whether data.dat is still what this run last read or wrote, to the last
// byte: a rewrite in place that put the size and the modification time
// back is still someone else's version.
bool dataFileAsSeen(const AppState& state);

struct OutsideCheck {
    FileBeforeSave before = FileBeforeSave::AsSeen;
    // Set when someone else's version could not be kept: the save must not
    // go ahead. It says why, for the save's report.
    std::optional<Text> refusal;
};

// Before a save: when someone else changed data.dat, keeps their version
// as a new file "data.dat.conflict-YYYYMMDD-hhmmss" beside it and tells the
// user its path.
OutsideCheck keepOutsideVersion(DataFilePorts files);

}  // namespace tornelle
