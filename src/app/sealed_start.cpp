#include "app/sealed_start.h"

#include "core/app_files.h"
#include "core/asked_passphrase.h"
#include "core/cp932.h"
#include "core/memo_file.h"
#include "core/sealing.h"
#include "core/shown_path.h"
#include "records/record_file.h"
#include "records/record_table.h"
#include "records/save_report.h"
#include "records/site_list.h"
#include "records/table_merge.h"

namespace tornelle {

namespace {

constexpr TextView Prompt = u"データは暗号化されています。パスフレーズを入力してください。";

bool exists(const Text& path) {
    FileStatus status = FileStatus::Ok;
    (void)fileIdentity(path, status);
    return status != FileStatus::Missing;
}

void tellNotOpened(Context& ctx, const Text& path, const Text& reason) {
    ctx.dialogs.inform(u"暗号化されたデータファイルを開けませんでした。\r\n" + shownPath(path) +
                       u"\r\n(" + reason + u")\r\nこのファイルには書き込まずに終了します。");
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
    AskedOpening opened =
        askUntilOpened(ctx.dialogs, Text(Prompt) + Text(CRLF) + shownPath(path), file.bytes);
    if (opened.key) {
        state.Sealing = std::move(opened.key);
        return true;
    }
    if (opened.failure != UnsealFailure::None)
        tellNotOpened(ctx, path, unsealFailureText(opened.failure));
    return false;
}

void Take_PlainDataFile(Context& ctx) {
    AppState& state = ctx.state;
    if (!isSealed(state)) return;
    const Text plain = state.AppDir + Text(DataFileName);
    if (!exists(plain)) return;
    const Text left = u"\r\n" + shownPath(plain) + u"\r\nはそのまま残します。";
    if (!ctx.dialogs.ask(
            u"暗号化したデータ(data.enc)のほかに、暗号化していないデータファイルがあります。\r\n" +
            plain +
            u"\r\n古い Tornelle か他のプログラムが書いたものと思われます。\r\n"
            u"このファイルの記録を暗号化したデータに取り込み、ファイルを削除しますか？"))
        return;
    const ReadResult file = readWholeFile(plain);
    std::optional<RecordTable> theirs;
    if (file.status == FileStatus::Ok) theirs = recordsOfOutsideText(cp932Decode(file.bytes));
    if (!theirs) {
        ctx.dialogs.inform(u"データファイルとして読み込めなかったため、取り込みませんでした。" +
                           left);
        return;
    }
    TableMerge merged = mergeTables({}, tableRecords(state), *theirs,
                                    ctx.clock.dateTimeText(file.identity.modifiedSeconds));
    setTableRecords(state, std::move(merged.table));
    ListRef(ctx, Text());
    const SaveOutcome saved = Ok_Item(ctx);
    if (!saved) {
        ctx.dialogs.inform(saveReport(saved) + left);
        return;
    }
    if (!deleteFile(plain)) {
        ctx.dialogs.inform(u"記録を取り込みましたが、ファイルを削除できませんでした。" + left);
        return;
    }
    ctx.dialogs.inform(
        u"記録を取り込み、暗号化していないデータファイルを削除しました。\r\n"
        u"削除したファイルの中身は、ディスクから復元できる場合があります"
        u"(SSD、コピーオンライト方式のファイルシステムなど)。");
}

}  // namespace tornelle
