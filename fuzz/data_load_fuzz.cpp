// Data_Load on any data.dat, then Ok_Item, then Data_Load again: the second
// start reads back every value that the first one read.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "record_checks.h"
#include "records/record_file.h"
#include "support/fakes.h"

using namespace tornelle;
using namespace tornelle::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const test::TempDir& folder = fuzz::freshAppFolder();
    folder.write("data.dat", std::string(fuzz::bytesOf(data, size)));

    test::FakeForm first;
    first.state.AppDir = folder.appDir();
    Data_Load(first.state, first.list1, first.dialogs);
    checkList(first);
    const std::vector<Record> records = keptRecords(first.state);
    const std::size_t messages = first.dialogs.messages.size();
    const bool saves = static_cast<bool>(Ok_Item(first.ctx));
    const bool utf8 = fuzz::readsAsUtf8(fuzz::bytesOf(data, size));
    fuzz::check(saves, "a table read from a file saves");
    fuzz::check(utf8 || first.dialogs.messages.size() == messages, "a good save says nothing");
    const std::string saved = folder.read("data.dat");

    test::FakeForm second;
    second.state.AppDir = folder.appDir();
    Data_Load(second.state, second.list1, second.dialogs);
    checkList(second);
    fuzz::check(utf8 || keptRecords(second.state) == records,
                "the saved records read back the same");

    // Nothing was left out, so the file is already in the writer's form.
    if (!utf8 && everyRowKept(first.state)) {
        fuzz::check(static_cast<bool>(Ok_Item(second.ctx)), "the second save succeeds");
        fuzz::check(folder.read("data.dat") == saved, "a second save writes the same bytes");
    }
    return 0;
}
