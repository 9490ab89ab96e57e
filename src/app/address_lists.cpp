#include "app/address_lists.h"

#include "core/app_files.h"
#include "core/file_io.h"
#include "core/text_file.h"
#include "generators/address.h"

namespace tornelle {
namespace {

bool exists(const AppState& state, TextView name) {
    FileStatus status = FileStatus::Ok;
    (void)fileIdentity(state.AppDir + Text(name), status);
    return status != FileStatus::Missing;
}

Text addressListPath(const AppState& state) {
    return state.AppDir + Text(AddressFileName);
}

// The list's text, empty when the data cannot be read or holds no code of
// the choice.
Text addressListFor(Context& ctx, const PrefectureChoice& chosen) {
    if (!ctx.form.postalCodes) return Text();
    const std::string data = ctx.form.postalCodes();
    return addressListText(drawAddressLines(data, chosen, ctx.random, MaxAddLines));
}

}  // namespace

bool isFirstStart(const AppState& state) {
    return !exists(state, DataFileName) && !exists(state, SettingsFileName);
}

bool addressListExists(const AppState& state) {
    return exists(state, AddressFileName);
}

void Write_SampleAddressList(Context& ctx) {
    if (!isFirstStart(ctx.state) || addressListExists(ctx.state)) return;
    PrefectureChoice all;
    all.fill(true);
    const Text text = addressListFor(ctx, all);
    if (!text.empty())
        (void)replaceTextFile(addressListPath(ctx.state), text, FileAccess::KeepMode,
                              ctx.fileFaults);
}

AddressListWrite writeAddressList(Context& ctx, const PrefectureChoice& chosen) {
    const Text text = addressListFor(ctx, chosen);
    if (text.empty()) return AddressListWrite::NoData;
    const Text path = addressListPath(ctx.state);
    if (addressListExists(ctx.state) &&
        copyFileWithTime(path, path + u".bak", ctx.fileFaults).status != FileStatus::Ok)
        return AddressListWrite::Failed;
    if (replaceTextFile(path, text, FileAccess::KeepMode, ctx.fileFaults).status !=
        TextWriteStatus::Ok)
        return AddressListWrite::Failed;

    // The address-list step hides the buttons again when the file cannot
    // be read after all.
    ctx.form.Command1[Add]->setVisible(true);
    ctx.form.Command1[Num]->setVisible(true);
    loadAddressList(ctx);
    return AddressListWrite::Written;
}

}  // namespace tornelle
