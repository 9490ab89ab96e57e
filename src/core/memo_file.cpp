#include "core/memo_file.h"

#include "core/asked_passphrase.h"
#include "core/cp932.h"
#include "core/sealing.h"
#include "core/settings.h"
#include "core/shown_path.h"

namespace tornelle {

Text memoFilePath(const AppState& state) {
    return state.AppDir + Text(SealedMemoFileName);
}

std::string memoBytes(const AppState& state) {
    Text memo = state.MemoText;
    replaceUnencodable(memo);
    std::string bytes;
    (void)cp932Encode(memo, bytes);
    return bytes;
}

void loadSealedMemo(AppState& state, Dialogs& dialogs) {
    if (!isSealed(state)) return;
    UnsealFailure why = UnsealFailure::None;
    ReadResult file = readPlainFile(state, memoFilePath(state), &why);
    state.MemoFileMemo = state.MemoText;
    if (file.status == FileStatus::Missing) return;
    // Left under the passphrase before this one (a change of it cut short,
    // or the other machine's under its new one): its own passphrase reads
    // it, and the next memo write seals it under this run's.
    if (why == UnsealFailure::Damaged && sealedUnderAnotherPassphrase(file.bytes, *state.Sealing)) {
        AskedOpening asked =
            askUntilOpened(dialogs, anotherPassphrasePrompt(memoFilePath(state)), file.bytes);
        if (asked.key) {
            file.bytes = std::move(asked.plain);
            file.status = FileStatus::Ok;
        } else if (asked.failure != UnsealFailure::None) {
            why = asked.failure;
        }
    }
    if (file.status == FileStatus::Ok) {
        state.MemoText = cp932Decode(file.bytes);
        state.MemoFileIdentity = file.identity;
        state.MemoFileMemo = state.MemoText;
        return;
    }
    state.MemoLeftSealed = true;
    state.MemoText.clear();
    const Text reason = why != UnsealFailure::None ? unsealFailureText(why)
                                                   : Text(u"ファイルを読み込めませんでした");
    dialogs.inform(u"メモ欄のファイルを開けませんでした。\r\n" + shownPath(memoFilePath(state)) +
                   u"\r\n(" + reason + u")\r\n今回はこのファイルに保存しません。");
}

void rememberMemoFile(AppState& state, const WriteResult& written) {
    if (!written.written) return;
    state.MemoFileIdentity = *written.written;
    state.MemoFileMemo = state.MemoText;
}

FileStatus saveSealedMemo(AppState& state, FileFaults& faults) {
    if (!isSealed(state) || state.MemoLeftSealed) return FileStatus::Ok;
    const Text path = memoFilePath(state);
    const ReadResult now = readPlainFile(state.Sealing.get(), path, nullptr, faults);
    if (now.status != FileStatus::Missing && now.identity != state.MemoFileIdentity) {
        // The other machine's: its memo is kept too. One that does not open
        // with this run's key is not written over unread.
        if (now.status != FileStatus::Ok) return FileStatus::OpenFailed;
        state.MemoText = keptMemo(state.MemoText, state.MemoFileMemo, cp932Decode(now.bytes));
    }
    const WriteResult written =
        replaceWholeFile(path, diskBytes(state, memoBytes(state)), FileAccess::OwnerOnly, faults);
    rememberMemoFile(state, written);
    return written.status;
}

}  // namespace tornelle
