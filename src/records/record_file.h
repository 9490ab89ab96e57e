// data.dat: one line of nine items per record, rows with an empty Site left
// out.
#pragma once

#include <array>

#include "core/text_file.h"
#include "records/site_controls.h"

namespace tornelle {

// AppDir + "data.dat".
Text recordFilePath(const AppState& state);

// Start-up load: fills SiteData and List1, sets DataCount.
void Data_Load(SiteContext ctx);

// The file content for rows 0..DataCount that hold a record (a Site, or
// values read from the file beside an empty Site, but no hole left by a
// removal), followed by the unread rest of an oversized file.
Text recordFileText(const AppState& state);

// Replaces data.dat with the table (the common part of Ok_Item and the
// removal's rewrite) and returns whether the file now matches it. A file
// that could not be read at start is never written; someone else's
// version found in its place is first kept beside it. Every failure is
// told, saying what the file now holds (`openFailedMessage` when it could
// not be opened), and sets OrderChanged, so that a later save or the
// shut-down writes the table. `lineAppended`: a registration's line
// reached the file just before.
bool saveRecordFile(SiteContext ctx, TextView openFailedMessage, bool lineAppended = false);

// Saves the whole table as above; clears OrderChanged on success.
bool Ok_Item(SiteContext ctx, bool lineAppended = false);

// Appends one line of nine text items and returns whether it reached the
// file. Nothing is appended to a file that may not be written or that
// someone else changed: the save that follows says why.
bool appendRecordLine(SiteContext ctx, const std::array<Text, FieldCount>& fields);

}  // namespace tornelle
