// Data_Load on any data.dat, then Ok_Item, then Data_Load again: the second
// start reads back every value that the first one read. Then the first
// record is removed, and the next start reads back the rest.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "record_checks.h"
#include "records/record_file.h"
#include "records/site_ops.h"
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

    // What made the file invalid UTF-8 may go with the removed record.
    if (!utf8 && second.state.DataCount > 0) {
        const std::size_t told = second.dialogs.messages.size();
        second.list1.select(0);
        second.dialogs.answers = {true};
        Remove_Item(second.ctx);
        fuzz::check(second.dialogs.messages.size() == told, "a removal saves");
        test::FakeForm third;
        third.state.AppDir = folder.appDir();
        Data_Load(third.state, third.list1, third.dialogs);
        checkList(third);
        fuzz::check(keptRecords(third.state) == keptRecords(second.state),
                    "the records left after a removal read back the same");
    }
    return 0;
}
