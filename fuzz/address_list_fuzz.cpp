// The address-list step on any yubin.dat: the stored lines follow the item
// rules, a second read gives them again, and Make_Add draws from them.
#include <vector>

#include "fuzz_support.h"
#include "generators/address.h"
#include "support/fakes.h"

using namespace tornelle;

namespace {

std::vector<Text> load(test::FakeForm& form) {
    form.state.AppDir = fuzz::appFolder().appDir();
    loadAddressList(form.ctx);
    const AppState& state = form.state;
    fuzz::check(state.AddCount >= 0 && state.AddCount <= MaxAddLines, "AddCount in range");
    fuzz::check(form.command1[Add].visible && form.command1[Num].visible,
                "a readable list keeps the buttons");
    return {state.AddList.begin(), state.AddList.begin() + state.AddCount};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::appFolder().write("yubin.dat", std::string(fuzz::bytesOf(data, size)));

    test::FakeForm first;
    const std::vector<Text> lines = load(first);
    for (const Text& line : lines) {
        fuzz::check(!line.empty(), "no empty address line");
        fuzz::check(!startsWith(line, u"//"), "no comment taken for an address");
    }
    test::FakeForm second;
    fuzz::check(load(second) == lines, "a second read gives the same lines");

    // The last line of the list, then the longest number part (kind 1).
    first.random = test::ReplayRandom({0.9999999, 0.2, 0.9999999, 0.9999999});
    const Text address = Make_Add(first.state, first.random);
    const Text& expected = lines.empty() ? Text() : lines.back();
    fuzz::check(startsWith(address, expected), "the address starts with its line");
    return 0;
}
