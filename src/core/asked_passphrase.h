// Asking the user for the passphrase of one sealed file: data.enc at the
// start, and a file found sealed under another passphrase than this run's
// (the other machine of a synced folder changed it, or a change of the
// passphrase was cut short).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/ports.h"
#include "core/sealed_file.h"

namespace tornelle {

inline constexpr TextView WrongPassphraseMessage =
    u"パスフレーズが違うか、ファイルが壊れています。";

// What came of asking: the key the typed passphrase gave and the file's
// plain bytes when it opened; no key and a failure when the file cannot
// open whatever is typed; neither when the user cancelled.
struct AskedOpening {
    std::shared_ptr<const SealKey> key;
    std::string plain;
    UnsealFailure failure = UnsealFailure::None;
};

// Asks with `prompt` until the passphrase typed opens the sealed bytes,
// saying so each time one does not. A file whose header cannot be read
// (not ours, a later version, cut short) is not asked about.
AskedOpening askUntilOpened(Dialogs& dialogs, const Text& prompt, std::string_view sealed);

// Whether the bytes are a file of ours whose header names another key
// derivation (salt or limits) than `key`'s: it was sealed under another
// passphrase. A file with the same derivation whose tag does not check
// was changed, and no passphrase opens it.
bool sealedUnderAnotherPassphrase(std::string_view sealed, const SealKey& key);

// The box's text for such a file, naming it.
Text anotherPassphrasePrompt(const Text& path);

}  // namespace tornelle
