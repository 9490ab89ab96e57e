// data.dat: one line of nine items per record, rows with an empty Site left
// out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/text_file.h"
#include "records/data_file_ports.h"
#include "records/save_outcome.h"

namespace tornelle {

// AppDir + "data.dat".
Text recordFilePath(const AppState& state);

// Start-up load: fills SiteData and the site list (List1), sets DataCount;
// tells the user of a file that is not there or cannot be read.
void Data_Load(AppState& state, ListBox& list, Dialogs& dialogs);

// The file content for rows 0..DataCount that hold a record (a Site, or
// values read from the file beside an empty Site, but no hole left by a
// removal), followed by the unread rest of an oversized file. A record read
// from a UTF-8 file that CP932 cannot hold is left out, its line (as
// unstorableLine gives it) added to `leftOut` when given.
Text recordFileText(const AppState& state, std::vector<Text>* leftOut = nullptr);

// The bytes of data.dat for the table (CP932, as recordFileText, whose
// `leftOut` it passes on); no value when they cannot be made (too little
// memory). Every write of the whole table takes its bytes from here.
std::optional<std::string> recordFileBytes(const AppState& state,
                                           std::vector<Text>* leftOut = nullptr);

// Reads data.dat's bytes; every read of the file goes through here. While
// the files are sealed it reads data.enc and gives its plain bytes; one
// that does not open with the key (another passphrase, damage) is
// OpenFailed with the failure Sealed, and its bytes are the file's own.
ReadResult readRecordFile(const AppState& state, FileFaults& faults = noFileFaults());

// Replaces data.dat with the table (the common part of Ok_Item and the
// removal's rewrite). A file that could not be read at start is never
// written, nor one whose new content would pass the read bound; someone
// else's version found in its place is first kept beside it. When the
// table does not reach data.dat it is written whole to a new owner-only
// file beside it, "data.dat.unsaved-YYYYMMDD-hhmmss" (no second copy of the
// same table), and OrderChanged is set, so that a later save or the
// shut-down tries data.dat again. The caller tells the user (saveReport),
// with what it has to say itself. `lineAppended`: a registration's line
// reached the file just before.
SaveOutcome saveRecordFile(DataFilePorts files, bool lineAppended = false);

// Saves the whole table as above; clears OrderChanged on success.
SaveOutcome Ok_Item(DataFilePorts files, bool lineAppended = false);

// Appends one line of nine text items and returns whether it reached the
// file. Nothing is appended to a file that may not be written or that
// someone else changed (the save that follows says why), nor to one whose
// lines end in a lone CR (the save that follows rewrites it whole).
bool appendRecordLine(DataFilePorts files, const std::array<Text, FieldCount>& fields);

}  // namespace tornelle
