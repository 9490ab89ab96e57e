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

// Told before a save goes ahead over someone else's version of data.dat.
Text conflictCopyNotice(const Text& copy);

// Told at start of a data.dat that exists but cannot be read.
Text unreadableDataFileMessage(const Text& dataFile, ReadFailure failure);

}  // namespace tornelle
