// A data.dat that an editor saved as UTF-8: read as UTF-8 (core/text_file.h)
// and written back in CP932, as every data.dat the program writes.
#pragma once

#include <vector>

#include "records/data_file_ports.h"
#include "records/outside_change.h"

namespace tornelle {

// Whether CP932 can hold every field of the record. Registration and rename
// refuse what it cannot, so only a file read as UTF-8 gives such a record.
bool storable(const SiteRecord& record);

// The record as the message about records left out of data.dat names it:
// its site and the characters that cannot be stored.
Text unstorableLine(const SiteRecord& record);

// Just before a save replaces data.dat, once it is known what the file
// holds (`before`): keeps a file read as UTF-8 beside it first,
// "data.dat.utf8-YYYYMMDD-hhmmss", and names in one message that copy and
// the records left out of the save (`leftOut`, as unstorableLine gives
// them), unless the last save named the same ones. False when the original
// could not be kept: the save must not go ahead.
bool prepareCp932Save(DataFilePorts files, FileBeforeSave before, const std::vector<Text>& leftOut);

}  // namespace tornelle
