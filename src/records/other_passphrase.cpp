#include "records/other_passphrase.h"

#include <algorithm>

#include "core/asked_passphrase.h"

namespace tornelle {

std::optional<VersionOpened> openWithItsPassphrase(DataFilePorts files, const Text& path,
                                                   const ReadResult& version) {
    AppState& state = files.state;
    if (!state.Sealing || version.status != FileStatus::OpenFailed ||
        version.failure != FileFailure::Sealed ||
        !sealedUnderAnotherPassphrase(version.bytes, *state.Sealing))
        return std::nullopt;
    // A version the user would not open stays unasked for the rest of the
    // run, when it is found again at a save or as the copy kept of it.
    std::vector<std::uint64_t>& asked = state.AskedSealedVersions;
    const std::uint64_t digest = version.identity.contentDigest;
    if (std::find(asked.begin(), asked.end(), digest) != asked.end()) return std::nullopt;
    asked.push_back(digest);
    AskedOpening opened =
        askUntilOpened(files.dialogs, anotherPassphrasePrompt(path), version.bytes);
    if (!opened.key) return std::nullopt;
    VersionOpened result;
    result.file.identity = version.identity;
    result.file.bytes = std::move(opened.plain);
    result.key = std::move(opened.key);
    return result;
}

void takeOtherMachinesPassphrase(DataFilePorts files, std::shared_ptr<const SealKey> key) {
    files.state.Sealing = std::move(key);
    files.dialogs.inform(
        u"他の端末でパスフレーズが変更されていました。\r\n"
        u"これからは、いま入力したパスフレーズでデータとメモ欄を暗号化して保存します。"
        u"次回の起動からは、このパスフレーズを入力してください。");
}

}  // namespace tornelle
