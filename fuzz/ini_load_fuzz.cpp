// Ini_Load on any init.ini, then Ini_Save, then Ini_Load again: every
// setting comes back as the first load gave it.
#include <array>
#include <tuple>
#include <vector>

#include "core/settings.h"
#include "fuzz_support.h"
#include "support/fakes.h"

using namespace tornelle;

namespace {

using Row =
    std::tuple<std::optional<long long>, std::optional<long long>, std::optional<long long>, Cell>;

struct Settings {
    Text DicName, BackupMonth, filter, MemoText;
    long long DirtyMode = 0;
    std::array<Row, 5> GenSetup;
    std::vector<Text> dice;
    bool operator==(const Settings&) const = default;
};

Settings load(test::FakeForm& form) {
    form.state.AppDir = fuzz::appFolder().appDir();
    Settings s;
    const WindowSettings window = Ini_Load(form.state, form.clock);
    s.filter = window.filterText;
    const AppState& state = form.state;
    s.DicName = state.DicName;
    s.BackupMonth = state.BackupMonth;
    s.MemoText = state.MemoText;
    s.DirtyMode = state.DirtyMode;
    for (std::size_t row = 0; row < s.GenSetup.size(); ++row) {
        const GenSetupRow& g = state.GenSetup[row];
        s.GenSetup[row] = {g.format, g.conversion, g.count, g.characters};
    }
    s.dice = window.diceEntries;
    return s;
}

std::string save(test::FakeForm& form, const Settings& loaded, bool utf8 = false) {
    const IniSaveResult result =
        Ini_Save(form.state, {.filterText = loaded.filter, .diceEntries = loaded.dice});
    fuzz::check(result.status == TextWriteStatus::Ok, "the settings save");
    fuzz::check(utf8 || !result.replacedCharacters, "a text read from a file needs no replacing");
    return fuzz::appFolder().read("init.ini");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshAppFolder().write("init.ini", std::string(fuzz::bytesOf(data, size)));

    test::FakeForm first;
    const Settings loaded = load(first);
    fuzz::check(loaded.dice.size() <= 10, "at most ten dice entries");
    const bool utf8 = fuzz::readsAsUtf8(fuzz::bytesOf(data, size));
    const std::string saved = save(first, loaded, utf8);

    test::FakeForm second;
    const Settings reread = load(second);
    fuzz::check(utf8 || reread == loaded, "the saved settings read back the same");
    fuzz::check(utf8 || save(second, reread) == saved, "a second save writes the same bytes");
    return 0;
}
