// What a save of the record table into data.dat did, as a plain value: what
// was written where, what was kept and, when the table did not reach the
// file, why. A save decides this first; save_report.h turns it into words.
#pragma once

#include "core/file_io.h"

namespace tornelle {

// Why the table did not reach data.dat.
enum class SaveFailure {
    None,
    NoBytes,              // the table could not be made into the file's bytes
    UnreadableAtStart,    // data.dat could not be read at start: it is never written
    UnreadableNow,        // data.dat could not be read again just before the save
    TooLarge,             // the file would pass the read bound
    OutsideNotKept,       // someone else's version is there and could not be kept
    Utf8OriginalNotKept,  // a data.dat read as UTF-8 could not be kept before its rewrite
    OpenFailed,           // data.dat could not be opened or made
    WriteFailed,          // writing or flushing failed
};

// What data.dat holds after a save that did not put the table there.
enum class DataFileHolds {
    Unsaid,           // a file this run could not read at start: nothing is said of it
    LastSave,         // what this run last read or wrote
    LastSaveAndLine,  // that, and the line a registration added just before
    OutsideVersion,   // someone else's version
    Gone,             // nothing: someone else deleted it
};

// Where a save left the table.
enum class TableKept {
    InDataFile,
    InNewCopy,      // a new "data.dat.unsaved-..." beside data.dat
    InEarlierCopy,  // the unsaved copy an earlier save of this run made
    Nowhere,        // only on the screen
};

struct SaveOutcome {
    SaveFailure failure = SaveFailure::None;
    DataFileHolds holds = DataFileHolds::LastSave;  // when failed
    FileFailure unread = FileFailure::None;         // why, when UnreadableNow
    // The table is in data.dat, but its flush to the disk was not confirmed.
    bool unconfirmed = false;
    TableKept kept = TableKept::InDataFile;
    Text dataFile;  // data.dat's path
    Text copy;      // the copy that holds the table, when kept in one
    // Another machine's version was merged into the table (outside_merge.h):
    // the site list must show the new table.
    bool merged = false;

    explicit operator bool() const { return failure == SaveFailure::None; }
};

}  // namespace tornelle
