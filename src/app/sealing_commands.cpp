#include "app/sealing_commands.h"

#include <vector>

#include "app/startup.h"
#include "core/app_files.h"
#include "core/backup.h"
#include "core/cp932_rewrites.h"
#include "core/memo_file.h"
#include "core/passphrase_strength.h"
#include "core/program_folder.h"
#include "core/sealing.h"
#include "core/shown_path.h"
#include "records/outside_change.h"
#include "records/record_file.h"
#include "records/save_report.h"

namespace tornelle {

namespace {

constexpr TextView SealExplanation =
    u"データファイル(サイトの記録)とメモ欄の内容を、パスフレーズで暗号化して保存します。"
    u"毎月のバックアップも暗号化します。\r\n"
    u"パスフレーズを忘れると、記録は二度と読めなくなります。"
    u"取り戻す方法はありません。先に「CSVに書き出す…」で書き出したファイルを、"
    u"安全な場所に保管しておくことをお勧めします。\r\n"
    u"設定ファイル(init.ini)、辞書、ファイルの名前・大きさ・日時は暗号化されません。";
constexpr TextView ChangeExplanation =
    u"新しいパスフレーズを入力してください。データファイル、メモ欄とバックアップを"
    u"新しいパスフレーズで暗号化し直します。\r\n"
    u"新しいパスフレーズを忘れると、記録は二度と読めなくなります。";
constexpr TextView WeakWarning =
    u"このパスフレーズは推測されやすく、暗号化の効果が十分ではありません。\r\n"
    u"もっと長い、推測されにくいパスフレーズをお勧めします。\r\n\r\n"
    u"このパスフレーズで続けますか？";
constexpr TextView UnsealQuestion =
    u"暗号化をやめると、データファイル、メモ欄とバックアップは"
    u"暗号化されずにそのまま保存されます。\r\n\r\n暗号化をやめますか？";
constexpr TextView Remnants =
    u"削除したファイルの中身は、ディスクから復元できる場合があります"
    u"(SSD、コピーオンライト方式のファイルシステムなど)。"
    u"ディスク全体の暗号化を使えば、その心配もなくなります。";

// One turn of the files from one form into another: `from` and `to` are
// the keys (none: plain).
struct Turn {
    const SealKey* from;
    const SealKey* to;
    FileFaults& faults;
    // The files in the old form that are removed once every new one is
    // checked, and those that could not be turned and stay as they are.
    std::vector<Text> toRemove;
    std::vector<Text> kept;
};

// Writes the file's plain bytes at `target` in the new form and checks it;
// the old file is removed at the end when its name changes.
bool turnFile(Turn& turn, const Text& source, const Text& target) {
    const ReadResult plain = readPlainFile(turn.from, source, nullptr, turn.faults);
    if (plain.status != FileStatus::Ok ||
        replaceAndCheck(turn.to, target, plain.bytes, turn.faults).status != FileStatus::Ok) {
        turn.kept.push_back(source);
        return false;
    }
    if (source != target) turn.toRemove.push_back(source);
    return true;
}

// The monthly backups under BK.
void turnBackups(Turn& turn, const Text& appDir) {
    const Text folder = appDir + Text(BackupFolderName) + PathSeparator;
    const TextView fromSuffix = backupSuffix(turn.from), toSuffix = backupSuffix(turn.to);
    for (const Text& name : listFiles(folder)) {
        if (!isBackupName(name) || !TextView(name).ends_with(fromSuffix)) continue;
        const Text stem = name.substr(0, name.size() - fromSuffix.size());
        turnFile(turn, folder + name, folder + stem + Text(toSuffix));
    }
}

// The copies beside the data file: someone else's versions, the changes
// that reached no data file and the UTF-8 originals ("data.dat.conflict-…",
// "data.dat.unsaved-…", "data.dat.utf8-…").
void turnCopies(Turn& turn, const Text& appDir) {
    const Text fromName = Text(dataFileName(turn.from)) + u".";
    const Text toName = Text(dataFileName(turn.to)) + u".";
    for (const Text& name : listFiles(appDir)) {
        const TextView rest = TextView(name).substr(std::min(name.size(), fromName.size()));
        if (!name.starts_with(fromName) ||
            !(rest.starts_with(u"conflict-") || rest.starts_with(u"unsaved-") ||
              rest.starts_with(u"utf8-")))
            continue;
        turnFile(turn, appDir + name, appDir + toName + Text(rest));
    }
}

Text keptList(const std::vector<Text>& kept) {
    Text text;
    for (const Text& path : kept) text += Text(CRLF) + shownPath(path);
    return text;
}

// Saves the table as it is into the data file in its present form, so
// that the turn starts from the file holding exactly the table.
bool saveFirst(Context& ctx, TextView what) {
    const SaveOutcome saved = Ok_Item(ctx);
    if (saved) return true;
    ctx.dialogs.inform(saveReport(saved) + u"\r\n\r\n" + Text(what) + u"を取りやめました。");
    return false;
}

// Turns every file into the form of `to` and switches the run over:
// gives whether the data file could be turned (nothing is removed when
// not). `to` is none for plain files.
bool turnFiles(Context& ctx, std::shared_ptr<const SealKey> to, TextView what,
               std::vector<Text>& kept) {
    AppState& state = ctx.state;
    Turn turn{state.Sealing.get(), to.get(), ctx.fileFaults, {}, {}};
    const Text dataFrom = state.AppDir + Text(dataFileName(turn.from));
    const Text dataTo = state.AppDir + Text(dataFileName(turn.to));
    const ReadResult table = readPlainFile(turn.from, dataFrom, nullptr, turn.faults);
    WriteResult written;
    if (table.status == FileStatus::Ok) {
        beforeOwnWrite(dataTo, table.bytes);
        written = replaceAndCheck(turn.to, dataTo, table.bytes, turn.faults);
        afterOwnWrite(dataTo, table.bytes, written.inPlace());
    }
    if (table.status != FileStatus::Ok || written.status != FileStatus::Ok || !written.written) {
        if (dataFrom != dataTo) (void)deleteFile(dataTo);
        ctx.dialogs.inform(u"データファイルを書き込めなかったため、" + Text(what) +
                           u"を取りやめました。\r\n" + shownPath(dataTo));
        return false;
    }
    if (dataFrom != dataTo) turn.toRemove.push_back(dataFrom);
    const Text memo = memoFilePath(state);
    if (turn.from && state.MemoLeftSealed) {
        turn.kept.push_back(memo);
    } else if (turn.to) {
        Store_Memo(ctx);
        const WriteResult memoWritten =
            replaceAndCheck(turn.to, memo, memoBytes(state), turn.faults);
        rememberMemoFile(state, memoWritten);
        if (memoWritten.status != FileStatus::Ok) turn.kept.push_back(memo);
    } else {
        turn.toRemove.push_back(memo);
    }
    turnBackups(turn, state.AppDir);
    turnCopies(turn, state.AppDir);

    // The run goes on in the new form: the settings (with the memo, or
    // without it while sealed) are written in it before any old file goes.
    state.Sealing = std::move(to);
    state.MemoLeftSealed = state.MemoLeftSealed && isSealed(state);
    rememberDataFile(state, *written.written);
    state.UnsavedCopyPath.clear();
    std::vector<Text> lost;
    const IniSaveResult settings = Save_MemoAndSettings(ctx, lost);
    if (settings.status != TextWriteStatus::Ok && !settings.alreadyThere) {
        kept.push_back(state.AppDir + Text(SettingsFileName));
    }
    for (const Text& path : turn.toRemove) {
        if (!deleteFile(path) && readWholeFile(path).status != FileStatus::Missing)
            turn.kept.push_back(path);
    }
    kept.insert(kept.end(), turn.kept.begin(), turn.kept.end());
    return true;
}

// A new passphrase from the dialog, warned of and confirmed once more when
// it is weak; the key derived from it with a new salt.
std::shared_ptr<const SealKey> newKey(Context& ctx, TextView explanation) {
    const std::unique_ptr<SecretBytes> passphrase = ctx.dialogs.askNewPassphrase(Text(explanation));
    if (!passphrase) return nullptr;
    if (passphrase_strength_bits(passphrase->view()) < WeakPassphraseBits &&
        !ctx.dialogs.ask(Text(WeakWarning)))
        return nullptr;
    std::shared_ptr<const SealKey> key = SealKey::derive(passphrase->view(), newKeyDerivation());
    if (!key) ctx.dialogs.inform(u"メモリが足りないため、パスフレーズから鍵を作れませんでした。");
    return key;
}

void tellDone(Context& ctx, Text done, const std::vector<Text>& kept) {
    if (!kept.empty()) {
        done +=
            u"\r\n\r\n次のファイルは変換できなかったため、そのまま残しました。" + keptList(kept);
    }
    ctx.dialogs.inform(done);
}

}  // namespace

void Seal_Data(Context& ctx) {
    if (isSealed(ctx.state)) return;
    std::shared_ptr<const SealKey> key = newKey(ctx, SealExplanation);
    if (!key || !saveFirst(ctx, u"暗号化")) return;
    std::vector<Text> kept;
    if (!turnFiles(ctx, std::move(key), u"暗号化", kept)) return;
    tellDone(ctx,
             u"データを暗号化しました。次回からは起動時にパスフレーズを入力します。\r\n" +
                 Text(Remnants),
             kept);
}

void Change_Passphrase(Context& ctx) {
    if (!isSealed(ctx.state)) return;
    std::shared_ptr<const SealKey> key = newKey(ctx, ChangeExplanation);
    if (!key || !saveFirst(ctx, u"パスフレーズの変更")) return;
    std::vector<Text> kept;
    if (!turnFiles(ctx, std::move(key), u"パスフレーズの変更", kept)) return;
    tellDone(ctx, u"パスフレーズを変更しました。", kept);
}

void Unseal_Data(Context& ctx) {
    if (!isSealed(ctx.state) || !ctx.dialogs.ask(Text(UnsealQuestion)) ||
        !saveFirst(ctx, u"暗号化の解除"))
        return;
    std::vector<Text> kept;
    if (!turnFiles(ctx, nullptr, u"暗号化の解除", kept)) return;
    tellDone(ctx, u"暗号化をやめました。データは暗号化されずに保存されます。", kept);
}

}  // namespace tornelle
