// Another machine's version of data.dat (a folder a sync engine shares)
// taken into the table: merged by Site against what this run last read or
// wrote, instead of being overwritten or set aside.
#pragma once

#include <optional>
#include <string_view>

#include "core/file_io.h"
#include "records/data_file_ports.h"
#include "records/record_table.h"

namespace tornelle {

// The records of a version of data.dat that someone else wrote, from its
// bytes as read from `path`; none when it is no record file. Every such
// version is read through here.
std::optional<RecordTable> recordsOfOutsideBytes(const Text& path, std::string_view bytes);

// Merges `theirs` into the table against `base` (table_merge.h) and tells
// the user, in one message, of the sites both sides changed and of a table
// that passed 501 rows; nothing is said when neither happened. The caller
// shows the new table in the site list.
void takeIntoTable(DataFilePorts files, const RecordTable& base, const RecordTable& theirs);

// Someone else's version of data.dat, just read: when it is a record file,
// merges it into the table and takes it as the version this run has seen,
// so that the next save writes the merged table over it. A data.enc sealed
// under another passphrase is asked for it (other_passphrase.h), and once
// merged its key is this run's. False, with nothing changed, when it is no
// record file or did not open.
bool mergeOutsideVersion(DataFilePorts files, const ReadResult& outside);

}  // namespace tornelle
