// What the fuzz targets of the record file check of a table they read: the
// records a save keeps, and a site list that shows the table.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "core/item_format.h"
#include "fuzz_support.h"
#include "records/site_table.h"
#include "support/fakes.h"

namespace tornelle::fuzz {

using Record = std::array<Cell, FieldCount>;

inline bool holdsValue(const Record& record) {
    return std::any_of(record.begin(), record.end(),
                       [](const Cell& cell) { return !cellText(cell).empty(); });
}

// What a save writes: the table's rows that hold any value (a row without
// one, or a hole of a removal, is left out), then the records of the rest
// of an oversized file, nine items each.
inline std::vector<Record> keptRecords(const AppState& state) {
    std::vector<Record> records;
    for (int row = 0; row < state.DataCount; ++row) {
        const SiteRecord& record = state.SiteData[static_cast<std::size_t>(row)];
        if (!record.removed && holdsValue(record.field)) records.push_back(record.field);
    }
    ItemReader rest(state.DataOverflow);
    while (!rest.atEnd()) {
        Record record;
        for (Cell& cell : record)
            if (!rest.read(cell)) break;
        if (holdsValue(record)) records.push_back(record);
    }
    return records;
}

inline bool everyRowKept(const AppState& state) {
    for (int row = 0; row < state.DataCount; ++row)
        if (!holdsValue(state.SiteData[static_cast<std::size_t>(row)].field)) return false;
    return true;
}

inline void checkList(const test::FakeForm& form) {
    const AppState& state = form.state;
    fuzz::check(state.DataCount >= 0 && state.DataCount <= MaxRowsInUse, "DataCount in range");
    fuzz::check(form.list1.count() == state.DataCount, "one list entry per row read");
    for (int row = 0; row < state.DataCount; ++row)
        fuzz::check(form.list1.text(row) == siteOf(state, row), "entry k shows row k");
}

}  // namespace tornelle::fuzz
