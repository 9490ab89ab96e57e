#include "app/startup.h"

#include <utility>
#include <vector>

#include "app/address_lists.h"
#include "app/export_leftover.h"
#include "app/form1_events.h"
#include "app/sealed_start.h"
#include "app/strength_notes.h"
#include "core/app_files.h"
#include "core/backup.h"
#include "core/copy_beside.h"
#include "core/file_messages.h"
#include "core/memo_file.h"
#include "core/program_folder.h"
#include "core/sealing.h"
#include "core/settings.h"
#include "core/shown_path.h"
#include "core/stored_form.h"
#include "generators/address.h"
#include "generators/dictionary.h"
#include "records/record_file.h"
#include "records/save_report.h"
#include "records/site_list.h"
#include "records/synced_folder.h"

namespace tornelle {

namespace {

// What the program replaces in each folder it writes. In AppDir that is
// data.dat and init.ini, and any export the user put there.
bool anyName(TextView) {
    return true;
}
bool sampleDictionary(TextView name) {
    return name == SampleDictionaryName;
}

// A save killed between naming its temporary file and the rename, or on a
// file system that gives no unnamed files, leaves that file, a whole copy
// of an old version. Runs only once no other copy of the program can be
// saving in this folder: after the one-copy-per-folder lock is taken, where
// there is one, and before this copy saves anything.
void removeLeftoversOfKilledSaves(const AppState& state) {
    removeTempFiles(state.AppDir, anyName);
    removeTempFiles(state.AppDir + Text(BackupFolderName), isBackupName);
    removeTempFiles(state.AppDir + Text(DicFolderName), sampleDictionary);
    removeLeftoverOfKilledExport(state);
}

// Points File1 at the dictionary folder, creating the folder when it is
// missing. Any other failure leaves the list as it is.
void pointFileListAtDic(Context& ctx) {
    const Text dicFolder = ctx.state.AppDir + Text(DicFolderName);
    if (ctx.form.File1->setFolder(dicFolder) == FileStatus::Missing) {
        // A folder that still cannot be shown leaves the list as it is.
        (void)makeFolder(dicFolder);
        (void)ctx.form.File1->setFolder(dicFolder);
    }
}

// Only one copy at a time may read and write a folder's files. A read-only
// folder without a lock file runs as it always did (no copy can lock or
// save there); a lock file that is there but cannot be locked stops the
// start, since a second copy could not be kept out.
bool claimFolder(Context& ctx) {
    if (!ctx.folderLock) return true;
    const Text path = ctx.state.AppDir + Text(LockFileName);
    switch (ctx.folderLock->acquire(path)) {
        case LockStatus::Held:
        case LockStatus::Unavailable:
            return true;
        case LockStatus::Busy:
            return false;
        case LockStatus::Broken:
            break;
    }
    ctx.dialogs.inform(u"ロックファイルを使えないため、Tornelle を起動できません。" + Text(CRLF) +
                       shownPath(path) + u"\r\n(" +
                       Text(lockFailureReason(ctx.folderLock->failure())) + u")");
    return false;
}

// The address list is read just after the first paint; the first frame
// already shows its two buttons as reading it will leave them (a first
// start writes a sample list before reading it).
void showAddressButtonsAsTheListLeavesThem(Context& ctx) {
    if (addressListExists(ctx.state) || isFirstStart(ctx.state)) return;
    ctx.form.Command1[Add]->setVisible(false);
    ctx.form.Command1[Num]->setVisible(false);
}

void selectDictionaryInUse(Context& ctx) {
    FileList& list = *ctx.form.File1;
    for (int i = 0; i < list.count(); ++i) {
        if (list.text(i) == ctx.state.DicName) {
            list.select(i);
            return;
        }
    }
    list.select(-1);
}

// Dic_Load may fall back to another file; DicName then names that one.
void loadDictionaryInUse(Context& ctx) {
    Text name = ctx.state.DicName;
    Dic_Load(ctx, name);
}

// data.dat into the record table and the site list.
void loadRecords(Context& ctx) {
    Data_Load(ctx.state, *ctx.form.List1, ctx.dialogs);
}

// The memo panel shows real line breaks; MemoText keeps its stored form.
void showMemo(Context& ctx) {
    ctx.form.Text2->setText(told(fromStoredForm(ctx.state.MemoText), ctx.dialogs));
}

// init.ini (and memo.enc while sealed) into the state and the dice list;
// the filter text is shown later.
WindowSettings loadSettings(Context& ctx) {
    const SettingsLoad saved = Ini_Load(ctx.state, ctx.clock);
    if (ctx.state.SettingsUnreadable) {
        ctx.dialogs.inform(u"設定ファイルを読み込めませんでした。\r\n" + ctx.state.AppDir +
                           Text(SettingsFileName) + u"\r\n(" +
                           Text(readFailureReason(saved.unreadable)) +
                           u")\r\n中身を守るため、今回はこのファイルに保存しません。"
                           u"メモ欄と設定は初期値で表示します。");
    }
    loadSealedMemo(ctx.state, ctx.dialogs);
    ComboList& dice = *ctx.form.Combo1;
    dice.clear();
    for (const Text& entry : saved.diceEntries) dice.add(entry);
    return saved;
}

// What init.ini keeps of the window's controls.
WindowSettings windowSettings(const Context& ctx) {
    WindowSettings window{.filterText = ctx.form.Text5->text(), .diceEntries = {}};
    const ComboList& dice = *ctx.form.Combo1;
    for (int i = 0; i < dice.count(); ++i) window.diceEntries.push_back(dice.item(i));
    return window;
}

// An empty list selects nothing, and the box keeps the text it had.
void selectFirstDiceEntry(Context& ctx) {
    if (ctx.form.Combo1->count() > 0) ctx.form.Combo1->select(0);
}

void showMonitorToggle(Context& ctx) {
    const bool pressed = ctx.state.DirtyMode == 1;
    ctx.form.DirtyToggle->setPressed(pressed);
    ctx.form.DirtyToggle->setImage(monitorImage(pressed));
}

constexpr TextView CarriedSettings = u"メモ欄の内容と今回の設定は次回の起動に引き継がれません。";

// What the settings save at closing has to say, if anything, as a change
// that reached no file or as a note.
void noteSettingsSave(const IniSaveResult& result, std::vector<Text>& lost,
                      std::vector<Text>& told) {
    if (result.utf8OriginalNotKept) {
        lost.push_back(
            u"設定ファイル(init.ini)はUTF-8で書かれていますが、その内容を別のファイルに"
            u"残せなかったため、保存しませんでした。\r\n" +
            Text(CarriedSettings));
    } else if (result.refused) {
        if (!result.alreadyThere)
            lost.push_back(
                u"起動時に読み込めなかった設定ファイル(init.ini)を守るため、保存しませんでした。"
                u"\r\n" +
                Text(CarriedSettings));
    } else if (result.status == TextWriteStatus::TooLarge) {
        lost.push_back(
            u"設定ファイル(init.ini)が64MiBを超えて次回の起動時に読み込めなくなるため、"
            u"保存しませんでした。\r\n" +
            Text(CarriedSettings));
    } else if (result.status != TextWriteStatus::Ok && !result.alreadyThere) {
        lost.push_back(u"設定ファイル(init.ini)を保存できませんでした。\r\n" +
                       Text(CarriedSettings));
    } else if (result.replacedCharacters) {
        told.push_back(u"設定ファイル(init.ini)に保存できない文字があったため、" + Text(CRLF) +
                       u"その文字を「?」に置き換えて保存しました。");
    }
    if (!result.utf8Original.empty()) {
        told.push_back(
            u"設定ファイル(init.ini)はUTF-8で書かれていたため、CP932で書き直しました。"
            u"元のファイルは次の名前で残しました。\r\n" +
            result.utf8Original);
    }
}

// What the table's save at closing has to say, if anything.
void noteTableSave(const SaveOutcome& saved, std::vector<Text>& lost, std::vector<Text>& told) {
    switch (saved.kept) {
        case TableKept::Nowhere:
            lost.push_back(saveReport(saved));
            break;
        case TableKept::InNewCopy:
            told.push_back(saveReport(saved));
            break;
        case TableKept::InDataFile:
            if (saved.unconfirmed) told.push_back(unconfirmedNote(saved));
            break;
        case TableKept::InEarlierCopy:  // told of by the save that made the copy
            break;
    }
}

}  // namespace

void Store_Memo(Context& ctx) {
    ctx.state.MemoText = told(toStoredForm(ctx.form.Text2->text()), ctx.dialogs);
}

namespace {

// init.ini read as UTF-8 is written back in CP932: its original is kept
// beside it first, once.
Utf8Original keepSettingsOriginal(Context& ctx) {
    if (!ctx.state.SettingsFileUtf8) return {};
    const Utf8Original kept = keepUtf8Original(nullptr, ctx.state.AppDir + Text(SettingsFileName),
                                               ctx.clock, ctx.fileFaults);
    if (!kept.failed) ctx.state.SettingsFileUtf8 = false;
    return kept;
}

IniSaveResult saveSettings(Context& ctx, std::vector<Text>& lost) {
    if (!isSealed(ctx.state)) {
        const Text memo = ctx.state.MemoText;
        IniSaveResult result = Ini_Save(ctx.state, windowSettings(ctx), ctx.fileFaults);
        // The other machine's memo was kept too: a window that stays open shows it.
        if (ctx.state.MemoText != memo) showMemo(ctx);
        return result;
    }
    const Text shown = ctx.state.MemoText;
    if (saveSealedMemo(ctx.state, ctx.fileFaults) != FileStatus::Ok)
        lost.push_back(u"メモ欄の内容を保存できませんでした。\r\n" +
                       shownPath(memoFilePath(ctx.state)));
    if (ctx.state.MemoText != shown) showMemo(ctx);
    Text memo = std::exchange(ctx.state.MemoText, Text());
    IniSaveResult result = Ini_Save(ctx.state, windowSettings(ctx), ctx.fileFaults);
    ctx.state.MemoText = std::move(memo);
    return result;
}

}  // namespace

IniSaveResult Save_MemoAndSettings(Context& ctx, std::vector<Text>& lost) {
    Store_Memo(ctx);
    const Utf8Original original = keepSettingsOriginal(ctx);
    if (original.failed) {
        IniSaveResult notSaved;
        notSaved.status = TextWriteStatus::OpenFailed;
        notSaved.utf8OriginalNotKept = true;
        return notSaved;
    }
    IniSaveResult result = saveSettings(ctx, lost);
    if (original.copy) result.utf8Original = *original.copy;
    return result;
}

namespace {

Text joined(const std::vector<Text>& parts) {
    Text text;
    for (const Text& part : parts) {
        if (!text.empty()) text += u"\r\n\r\n";
        text += part;
    }
    return text;
}

}  // namespace

StartResult Init_Path(Context& ctx, const Text& programFolder, TextView folderNote) {
    ctx.random.reseed(ctx.clock.reading());                   // a new series of draws every run
    ctx.state.AppDir = withTrailingSeparator(programFolder);  // every path starts here
    if (!claimFolder(ctx)) return {StartStop::FolderTaken};   // one copy a folder: before any read
    if (!folderNote.empty()) ctx.dialogs.inform(Text(folderNote));  // where the files are
    if (!Unlock_SealedFiles(ctx)) return {StartStop::Ended};  // and before anything is written
    pointFileListAtDic(ctx);                                  // the dictionaries to choose from
    ctx.form.List1->clear();                                  // filled from data.dat
    showAddressButtonsAsTheListLeavesThem(ctx);  // the list is read after the first paint
    return {};
}

StartResult Form_Load(Context& ctx, const Text& programFolder, TextView folderNote) {
    if (StartResult started = Init_Path(ctx, programFolder, folderNote); !started) return started;
    const WindowSettings saved = loadSettings(ctx);  // init.ini
    Clear_Item(ctx);                                 // the nine fields empty
    loadDictionaryInUse(ctx);                        // the words Make_Word draws
    selectDictionaryInUse(ctx);                      // shown in File1
    showMemo(ctx);                                   // the memo panel
    selectFirstDiceEntry(ctx);                       // the dice box
    ctx.form.Text5->setText(saved.filterText);       // the filter: shown, not applied
    showMonitorToggle(ctx);                          // 監視 as it was left
    loadRecords(ctx);                                // data.dat into the table and List1
    Take_PlainDataFile(ctx);                         // beside a sealed data.enc
    ctx.state.OrderChanged = false;  // a load is no reorder; nothing after it reorders
    return {};
}

void Form_Shown(Context& ctx) {
    removeLeftoversOfKilledSaves(ctx.state);  // no save has run yet
    Write_SampleAddressList(ctx);             // a first start gets one
    loadAddressList(ctx);                     // its buttons were set before the first paint
    Backup_Check(ctx.state, ctx.dialogs, ctx.clock, ctx.fileFaults);  // over the window
    Show_Strengths(ctx);       // with GenSetup and the dictionary in place
    offerConflictCopies(ctx);  // a sync engine's, from both machines saving at once
}

bool Form_Unload(Context& ctx, bool mayAsk) {
    std::vector<Text> lost;        // changes that reached no file
    std::vector<Text> told;        // where the others went, when not where expected
    if (ctx.state.OrderChanged) {  // the table first: it holds the passwords
        const SaveOutcome saved = Ok_Item(ctx);
        if (saved.merged) showMergedTable(ctx);  // the window may stay open
        noteTableSave(saved, lost, told);
    }
    noteSettingsSave(Save_MemoAndSettings(ctx, lost), lost, told);  // the memo, then init.ini
    if (lost.empty()) {
        if (!told.empty()) ctx.dialogs.inform(joined(told));
        return true;
    }
    const Text heading =
        u"次の変更はどのファイルにも保存できませんでした。このまま終了すると失われます。";
    Text message = joined(told);
    if (!message.empty()) message += u"\r\n\r\n";
    message += heading + Text(u"\r\n\r\n") + joined(lost);
    if (!mayAsk) {
        ctx.dialogs.inform(message);
        return true;
    }
    // Enter stays: quitting loses what the message names.
    return ctx.dialogs.ask(message + u"\r\n\r\n終了しますか？", Answer::No);
}

}  // namespace tornelle
