#include "core/asked_passphrase.h"

#include "core/shown_path.h"

namespace tornelle {

AskedOpening askUntilOpened(Dialogs& dialogs, const Text& prompt, std::string_view sealed) {
    AskedOpening asked;
    KeyDerivation derivation;
    asked.failure = readKeyDerivation(sealed, derivation);
    if (asked.failure != UnsealFailure::None) return asked;
    for (;;) {
        const std::unique_ptr<SecretBytes> passphrase = dialogs.askPassphrase(prompt);
        if (!passphrase) return asked;
        std::shared_ptr<const SealKey> key = SealKey::derive(passphrase->view(), derivation);
        if (!key) {
            asked.failure = UnsealFailure::OutOfMemory;
            return asked;
        }
        const UnsealFailure opened = key->open(sealed, asked.plain);
        if (opened == UnsealFailure::None) {
            asked.key = std::move(key);
            return asked;
        }
        if (opened != UnsealFailure::Damaged) {
            asked.failure = opened;
            return asked;
        }
        dialogs.inform(Text(WrongPassphraseMessage));
    }
}

bool sealedUnderAnotherPassphrase(std::string_view sealed, const SealKey& key) {
    KeyDerivation derivation;
    return readKeyDerivation(sealed, derivation) == UnsealFailure::None &&
           !(derivation == key.derivation());
}

Text anotherPassphrasePrompt(const Text& path) {
    return u"次のファイルは、別のパスフレーズで暗号化されています"
           u"(他の端末でパスフレーズを変更した場合など)。\r\n" +
           shownPath(path) + u"\r\nこのファイルのパスフレーズを入力してください。";
}

}  // namespace tornelle
