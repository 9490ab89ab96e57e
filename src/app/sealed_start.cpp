#include "app/sealed_start.h"

#include "core/app_files.h"
#include "core/memo_file.h"
#include "core/sealing.h"

namespace tornelle {

namespace {

constexpr TextView Prompt = u"データは暗号化されています。パスフレーズを入力してください。";
constexpr TextView WrongPassphrase = u"パスフレーズが違うか、ファイルが壊れています。";

bool exists(const Text& path) {
    FileStatus status = FileStatus::Ok;
    (void)fileIdentity(path, status);
    return status != FileStatus::Missing;
}

void tellNotOpened(Context& ctx, const Text& path, const Text& reason) {
    ctx.dialogs.inform(u"暗号化されたデータファイルを開けませんでした。\r\n" + path + u"\r\n(" +
                       reason + u")\r\nこのファイルには書き込まずに終了します。");
}

}  // namespace

bool Unlock_SealedFiles(Context& ctx) {
    AppState& state = ctx.state;
    // data.enc alone says the files are sealed: memo.enc is written after
    // it and removed after it, and one left without it is not read.
    const Text path = state.AppDir + Text(SealedDataFileName);
    if (!exists(path)) return true;
    const ReadResult file = readWholeFile(path);
    if (file.status != FileStatus::Ok) {
        tellNotOpened(ctx, path, u"ファイルを読み込めませんでした");
        return false;
    }
    KeyDerivation derivation;
    const UnsealFailure header = readKeyDerivation(file.bytes, derivation);
    if (header != UnsealFailure::None) {
        tellNotOpened(ctx, path, unsealFailureText(header));
        return false;
    }
    for (;;) {
        const std::unique_ptr<SecretBytes> passphrase =
            ctx.dialogs.askPassphrase(Text(Prompt) + Text(CRLF) + path);
        if (!passphrase) return false;
        std::shared_ptr<const SealKey> key = SealKey::derive(passphrase->view(), derivation);
        if (!key) {
            tellNotOpened(ctx, path, unsealFailureText(UnsealFailure::OutOfMemory));
            return false;
        }
        std::string plain;
        const UnsealFailure opened = key->open(file.bytes, plain);
        if (opened == UnsealFailure::None) {
            state.Sealing = std::move(key);
            return true;
        }
        if (opened != UnsealFailure::Damaged) {
            tellNotOpened(ctx, path, unsealFailureText(opened));
            return false;
        }
        ctx.dialogs.inform(Text(WrongPassphrase));
    }
}

void Tell_PlainDataFile(Context& ctx) {
    if (!isSealed(ctx.state)) return;
    const Text plain = ctx.state.AppDir + Text(DataFileName);
    if (!exists(plain)) return;
    ctx.dialogs.inform(
        u"暗号化したデータ(data.enc)のほかに、暗号化していないデータファイルがあります。\r\n" +
        plain +
        u"\r\n古い Tornelle か他のプログラムが書いたものと思われます。"
        u"このファイルの内容は読み込まず、ファイルもそのまま残します。"
        u"必要なら内容を確かめてから削除してください。");
}

}  // namespace tornelle
