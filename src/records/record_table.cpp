#include "records/record_table.h"

#include <algorithm>
#include <utility>

namespace tornelle {

namespace {

// Control characters other than tab and the line ends: a binary file, or
// one cut short by zeros, never a record file.
bool holdsBinary(TextView text) {
    return std::any_of(text.begin(), text.end(), [](char16_t u) {
        return u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n';
    });
}

// The character that ended the item just read: a comma, the LF of a line
// end, or none at the end of the text.
char16_t endOfItem(const ItemReader& reader, TextView text) {
    if (reader.position() == 0 || reader.atEnd()) return 0;
    return text[reader.position() - 1];
}

}  // namespace

void readRecord(ItemReader& reader, SiteRecord& record) {
    for (Cell& cell : record.field) {
        if (!reader.read(cell)) return;
    }
}

// Rows after a hand-edited line of more or fewer than nine items hold values
// beside an empty Site (the items are a stream, so such a line shifts them):
// they are kept so that a save loses nothing of the file.
bool isSaved(const SiteRecord& record) {
    if (!cellText(record.field[Site]).empty()) return true;
    if (record.removed) return false;
    return std::any_of(record.field.begin(), record.field.end(),
                       [](const Cell& cell) { return !cellText(cell).empty(); });
}

bool sameRecords(const RecordTable& a, const RecordTable& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SiteRecord& x, const SiteRecord& y) { return x.field == y.field; });
}

RecordTable recordsOfText(TextView text) {
    RecordTable records;
    ItemReader reader(text);
    while (!reader.atEnd()) {
        SiteRecord record;
        readRecord(reader, record);
        if (isSaved(record)) records.push_back(std::move(record));
    }
    return records;
}

std::optional<RecordTable> recordsOfOutsideText(TextView text) {
    if (holdsBinary(text)) return std::nullopt;
    RecordTable records;
    ItemReader reader(text);
    while (!reader.atEnd()) {
        SiteRecord record;
        for (int i = 0; i < FieldCount; ++i) {
            if (!reader.read(record.field[static_cast<std::size_t>(i)])) return std::nullopt;
            const char16_t end = endOfItem(reader, text);
            const bool last = i == FieldCount - 1;
            if (last ? end != u'\n' && !reader.atEnd() : end != u',') return std::nullopt;
        }
        if (isSaved(record)) records.push_back(std::move(record));
    }
    return records;
}

void appendRecordLines(const RecordTable& records, Text& out) {
    LineWriter line;
    for (const SiteRecord& record : records) {
        for (const Cell& cell : record.field) line.cell(cell);
        line.finishInto(out);
    }
}

RecordTable tableRecords(const AppState& state) {
    RecordTable records;
    for (int row = 0; row <= state.DataCount; ++row) {
        const SiteRecord& record = state.SiteData[static_cast<std::size_t>(row)];
        if (isSaved(record)) records.push_back(record);
    }
    RecordTable rest = recordsOfText(state.DataOverflow);
    records.insert(records.end(), std::make_move_iterator(rest.begin()),
                   std::make_move_iterator(rest.end()));
    return records;
}

void setTableRecords(AppState& state, RecordTable records) {
    const std::size_t shown = std::min(records.size(), static_cast<std::size_t>(MaxRowsInUse));
    for (std::size_t row = 0; row < state.SiteData.size(); ++row)
        state.SiteData[row] = row < shown ? std::move(records[row]) : SiteRecord{};
    state.DataCount = static_cast<int>(shown);
    state.DataOverflow.clear();
    appendRecordLines(RecordTable(std::make_move_iterator(records.begin() + shown),
                                  std::make_move_iterator(records.end())),
                      state.DataOverflow);
}

}  // namespace tornelle
