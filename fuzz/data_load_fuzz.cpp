// Data_Load on any data.dat, then Ok_Item, then Data_Load again: the second
// start reads back every value that the first one read.
#include <algorithm>
#include <array>
#include <vector>

#include "core/item_format.h"
#include "fuzz_support.h"
#include "records/record_file.h"
#include "records/site_table.h"
#include "support/fakes.h"

using namespace tornelle;

namespace {

using Record = std::array<Cell, FieldCount>;

bool holdsValue(const Record& record) {
    return std::any_of(record.begin(), record.end(),
                       [](const Cell& cell) { return !cellText(cell).empty(); });
}

// What a save writes: the table's rows that hold any value (a row without
// one, or a hole of a removal, is left out), then the records of the rest
// of an oversized file, nine items each.
std::vector<Record> keptRecords(const AppState& state) {
    std::vector<Record> records;
    for (int row = 0; row < state.DataCount; ++row) {
        const Record& record = state.SiteData[static_cast<std::size_t>(row)].field;
        if (holdsValue(record)) records.push_back(record);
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

bool everyRowKept(const AppState& state) {
    for (int row = 0; row < state.DataCount; ++row)
        if (!holdsValue(state.SiteData[static_cast<std::size_t>(row)].field)) return false;
    return true;
}

void checkList(const test::FakeForm& form) {
    const AppState& state = form.state;
    fuzz::check(state.DataCount >= 0 && state.DataCount <= MaxRowsInUse, "DataCount in range");
    fuzz::check(form.list1.count() == state.DataCount, "one list entry per row read");
    for (int row = 0; row < state.DataCount; ++row)
        fuzz::check(form.list1.text(row) == siteOf(state, row), "entry k shows row k");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const test::TempDir& folder = fuzz::appFolder();
    folder.write("data.dat", std::string(fuzz::bytesOf(data, size)));

    test::FakeForm first;
    first.state.AppDir = folder.appDir();
    Data_Load(first.state, first.list1, first.dialogs);
    checkList(first);
    const std::vector<Record> records = keptRecords(first.state);
    const std::size_t messages = first.dialogs.messages.size();
    fuzz::check(static_cast<bool>(Ok_Item(first.ctx)), "a table read from a file saves");
    fuzz::check(first.dialogs.messages.size() == messages, "a good save says nothing");
    const std::string saved = folder.read("data.dat");

    test::FakeForm second;
    second.state.AppDir = folder.appDir();
    Data_Load(second.state, second.list1, second.dialogs);
    checkList(second);
    fuzz::check(keptRecords(second.state) == records, "the saved records read back the same");

    // Nothing was left out, so the file is already in the writer's form.
    if (everyRowKept(first.state)) {
        fuzz::check(static_cast<bool>(Ok_Item(second.ctx)), "the second save succeeds");
        fuzz::check(folder.read("data.dat") == saved, "a second save writes the same bytes");
    }
    return 0;
}
