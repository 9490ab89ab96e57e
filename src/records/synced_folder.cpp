#include "records/synced_folder.h"

#include <algorithm>

#include "core/app_files.h"
#include "core/file_io.h"
#include "core/program_folder.h"
#include "core/sealing.h"
#include "records/conflict_names.h"
#include "records/other_passphrase.h"
#include "records/outside_change.h"
#include "records/outside_merge.h"
#include "records/record_file.h"
#include "records/save_report.h"
#include "records/site_list.h"

namespace tornelle {

namespace {

Text offerQuestion(const Text& path) {
    return u"同期ソフトが残した競合ファイルが見つかりました。\r\n" + path +
           u"\r\n\r\n他の端末で保存したデータが入っている可能性があります。"
           u"取り込んだ後、このファイルはBKフォルダーに移します。\r\n\r\n"
           u"このファイルのデータを取り込みますか？";
}

// Moves the copy into BK, under its own name or a numbered one: a new file
// there with the bytes that were merged, then the copy removed, but only
// while it still holds those bytes. Gives the new path.
std::optional<Text> moveIntoBackupFolder(const AppState& state, const Text& name,
                                         const ReadResult& copy) {
    const Text folder = state.AppDir + Text(BackupFolderName);
    if (makeFolder(folder) != FileStatus::Ok) return std::nullopt;
    const Text path = state.AppDir + name;
    const ReadResult raw = readWholeFile(path);
    if (raw.status != FileStatus::Ok || raw.identity != copy.identity) return std::nullopt;
    std::optional<Text> moved = writeNewFile(folder + PathSeparator + name, raw.bytes);
    if (!moved) return std::nullopt;
    if (!deleteFile(path)) {
        (void)deleteFile(*moved);
        return std::nullopt;
    }
    return moved;
}

void takeIn(SiteContext ctx, const Text& name, const ReadResult& copy, const RecordTable& theirs) {
    takeIntoTable(ctx, RecordTable{}, theirs);
    showMergedTable(ctx);
    const SaveOutcome saved = Ok_Item(ctx);
    if (saved.merged) showMergedTable(ctx);
    if (!saved) {
        ctx.dialogs.inform(saveReport(saved) + u"\r\n競合ファイルはそのまま残しています。");
        return;
    }
    if (std::optional<Text> moved = moveIntoBackupFolder(ctx.state, name, copy)) {
        ctx.dialogs.inform(u"競合ファイルのデータを取り込み、ファイルを次の場所に移しました。\r\n" +
                           *moved);
    } else {
        ctx.dialogs.inform(
            u"競合ファイルのデータを取り込みましたが、"
            u"ファイルをBKフォルダーに移せなかったため、そのまま残しています。\r\n" +
            ctx.state.AppDir + name);
    }
}

}  // namespace

void takeInChangedDataFile(SiteContext ctx) {
    AppState& state = ctx.state;
    if (state.DataFile == DataFileSeen::Unreadable) return;
    const DataFileNow now = dataFileNow(state, ctx.fileFaults);
    if (now.before != FileBeforeSave::Outside || !mergeOutsideVersion(ctx, now.file)) return;
    showMergedTable(ctx);
    // The other machine gets this run's part at once.
    if (sameRecords(tableRecords(state), state.DataFileBase)) return;
    const SaveOutcome saved = Ok_Item(ctx);
    if (saved.merged) showMergedTable(ctx);
    if (!saved) ctx.dialogs.inform(saveReport(saved));
}

void offerConflictCopies(SiteContext ctx) {
    AppState& state = ctx.state;
    if (state.DataFile == DataFileSeen::Unreadable) return;
    std::vector<Text>& offered = state.OfferedConflictCopies;
    for (const Text& name : listFiles(state.AppDir)) {
        if (!isConflictCopyName(name, dataFileName(state)) ||
            std::find(offered.begin(), offered.end(), name) != offered.end())
            continue;
        offered.push_back(name);
        const Text path = state.AppDir + name;
        ReadResult copy = readPlainFile(state, path);
        // The other machine's, under its new passphrase: this run keeps its own.
        if (std::optional<VersionOpened> opened = openWithItsPassphrase(ctx, path, copy))
            copy = std::move(opened->file);
        if (copy.status != FileStatus::Ok) continue;
        const std::optional<RecordTable> theirs = recordsOfOutsideBytes(path, copy.bytes);
        if (!theirs) continue;
        if (ctx.dialogs.ask(offerQuestion(path))) takeIn(ctx, name, copy, *theirs);
    }
}

}  // namespace tornelle
