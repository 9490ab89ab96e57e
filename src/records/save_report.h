// The user's messages about saves of data.dat, made from what the save did
// (save_outcome.h) in this one place.
#pragma once

#include "core/file_io.h"
#include "records/save_outcome.h"

namespace tornelle {

// The removal's rewrite names a data.dat it could not open differently.
enum class SaveKind { Table, Removal };

// For a save that did not put the table into data.dat: one message that
// says why, what data.dat holds now and where the table is.
Text saveReport(const SaveOutcome& outcome, SaveKind kind = SaveKind::Table);

// For a save that put the table into data.dat without confirming its flush
// to the disk, the note that says so; empty for any other save.
Text unconfirmedNote(const SaveOutcome& outcome);
// The message followed by that note, if any.
Text withUnconfirmedNote(Text message, const SaveOutcome& outcome);

// Told before a save goes ahead over someone else's version of data.dat.
Text conflictCopyNotice(const Text& copy);

// Told of a data.dat that exists but cannot be read: its path, why, and
// `what` the program does to keep it whole.
Text unreadableDataFileMessage(const Text& dataFile, FileFailure failure,
                               TextView what = u"今回はこのファイルに保存しません。");

}  // namespace tornelle
