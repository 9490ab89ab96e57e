// The item reader on any decoded file: it reads item after item to the end,
// always moving on, and the items it read, written back by the line writer,
// read back the same.
#include <vector>

#include "core/cp932.h"
#include "core/item_format.h"
#include "fuzz_support.h"

using namespace tornelle;

namespace {

std::vector<Cell> readAll(TextView text) {
    ItemReader reader(text);
    std::vector<Cell> items;
    std::size_t before = reader.position();
    Cell item;
    while (reader.read(item)) {
        fuzz::check(reader.position() > before, "every read moves on");
        fuzz::check(reader.position() <= text.size(), "no read goes past the end");
        before = reader.position();
        items.push_back(item);
    }
    fuzz::check(reader.atEnd(), "a failed read means the end");
    Cell untouched = Text(u"kept");
    fuzz::check(!reader.read(untouched) && untouched == Text(u"kept"),
                "a read past the end fails and keeps its target");
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text = cp932Decode(fuzz::bytesOf(data, size));
    const std::vector<Cell> items = readAll(text);
    fuzz::check(items.size() <= text.size(), "no more items than characters");

    LineWriter line;
    for (const Cell& item : items) line.cell(item);
    const Text written = items.empty() ? Text() : line.finish();
    fuzz::check(readAll(written) == items, "written items read back the same");
    return 0;
}
