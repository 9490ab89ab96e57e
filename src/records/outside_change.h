// Changes made to data.dat by someone else while the program runs (a sync
// tool, an editor): a save never overwrites them silently.
#pragma once

#include <optional>

#include "core/file_io.h"
#include "records/data_file_ports.h"
#include "records/record_table.h"

namespace tornelle {

// What data.dat holds just before a save writes it.
enum class FileBeforeSave {
    AsSeen,      // what this run last read or wrote (or nothing is known yet)
    Outside,     // someone else's version
    Gone,        // deleted by someone else: the save makes it anew
    Unreadable,  // a file there that could not be read: nothing tells what it holds
};

struct DataFileNow {
    FileBeforeSave before = FileBeforeSave::AsSeen;
    ReadResult file;  // what was read, when it was (someone else's version when Outside)
};

// Notes the version of data.dat that this run has just read or written.
void rememberDataFile(AppState& state, const FileIdentity& identity);
// And its records: the base the next merge of someone else's version
// compares both sides with.
void rememberDataFile(AppState& state, const FileIdentity& identity, RecordTable records);

// Reads data.dat and tells whether it is still what this run last read or
// wrote, to the last byte: a rewrite in place that put the size and the
// modification time back is still someone else's version.
DataFileNow dataFileNow(const AppState& state, FileFaults& faults);

// Before a save over someone else's version: keeps it as a new file
// "data.dat.conflict-YYYYMMDD-hhmmss" beside data.dat and tells the user its
// path. False when it could not be kept: the save must not go ahead.
bool keepOutsideVersion(DataFilePorts files, const ReadResult& outside);

}  // namespace tornelle
