// The records of data.dat as a list apart from SiteData's rows: what a
// merge of two versions of the file works on.
#pragma once

#include <optional>
#include <vector>

#include "core/app_state.h"
#include "core/item_format.h"

namespace tornelle {

// Records in file order; no holes.
using RecordTable = std::vector<SiteRecord>;

// Reads the next record's nine items; a record cut short by the end of the
// text keeps no value in the fields it did not get.
void readRecord(ItemReader& reader, SiteRecord& record);

// Whether a save writes the row: a record has a site name; a row without
// one is a hole unless it holds values read from the file (see
// record_file.cpp).
bool isSaved(const SiteRecord& record);

// Whether two tables hold the same records in the same order.
bool sameRecords(const RecordTable& a, const RecordTable& b);

// Every record of a text, read as the load reads data.dat.
RecordTable recordsOfText(TextView text);

// The records of a version of data.dat that someone else wrote, or none
// when it is no record file: a binary file, or a line that is not nine
// items. Such a version is never merged, only kept beside the file.
std::optional<RecordTable> recordsOfOutsideText(TextView text);

// The lines a save writes for the records, appended to `out`.
void appendRecordLines(const RecordTable& records, Text& out);

// The table as a save writes it: rows 0..DataCount that are saved, then
// the records of the unread rest of an oversized file.
RecordTable tableRecords(const AppState& state);

// Puts the records into the table as a load would: the first 501 in rows
// 0.., DataCount their number, the trailing slot and every row after it
// empty, and the rest kept as the unread rest of the file.
void setTableRecords(AppState& state, RecordTable records);

}  // namespace tornelle
