// data.dat: one line of nine items per record, rows with an empty Site left
// out.
#pragma once

#include <array>

#include "core/context.h"
#include "core/text_file.h"

namespace tornelle {

// AppDir + "data.dat".
Text recordFilePath(const AppState& state);

// Start-up load: fills SiteData and List1, sets DataCount.
void Data_Load(Context& ctx);

// The file content for rows 0..DataCount that hold a record (a Site, or
// values read from the file beside an empty Site, but no hole left by a
// removal), followed by the unread rest of an oversized file.
Text recordFileText(const AppState& state);

// Replaces data.dat with the table (the common part of Ok_Item and the
// removal's rewrite).
TextWriteStatus writeRecordFile(const AppState& state);

// Tells the user that a save of the table failed (`openFailedMessage` when
// the file could not be opened, a plain message otherwise; the old file is
// whole either way) and sets OrderChanged, so that a later save or the
// shut-down writes the table.
void reportFailedSave(Context& ctx, TextWriteStatus status, TextView openFailedMessage);

// Saves the whole table, reporting a failure; clears OrderChanged on success.
// Returns whether the file now matches the table.
bool Ok_Item(Context& ctx);

// Appends one line of nine text items.
TextWriteStatus appendRecordLine(const AppState& state, const std::array<Text, FieldCount>& fields);

}  // namespace tornelle
