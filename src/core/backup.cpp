#include "core/backup.h"

#include "core/app_files.h"
#include "core/file_io.h"
#include "core/file_messages.h"
#include "core/program_folder.h"
#include "core/sealing.h"
#include "core/settings.h"
#include "core/shown_path.h"

namespace tornelle {

namespace {

// "2026年1月": the year, then the month without a leading zero.
Text monthName(int year, int month) {
    return numberText(static_cast<long long>(year)) + u"年" +
           numberText(static_cast<long long>(month)) + u"月";
}

Text lastTwoCharacters(const Text& text) {
    const std::size_t count = codePointCount(text);
    return count <= 2 ? text : text.substr(offsetOfCodePoint(text, count - 2));
}

// A backup is never written through a link or into something else of the
// name: that would put the records outside the folder.
Text wrongKindMessage(const Text& path, TextView expected) {
    return u"バックアップを作成できませんでした。\r\n" + shownPath(path) +
           u"\r\nはシンボリックリンクか、" + Text(expected) + u"ではないため使えません。";
}

// Makes this month's copy, tells how it went and gives whether it was
// made and confirmed on the disk; a data.dat that does not exist yet has
// nothing to back up, so that case says nothing.
bool copyThisMonth(const Text& appDir, Dialogs& dialogs, FileFaults& faults, const Text& dataPath,
                   int year, int month, TextView suffix) {
    const Text target = backupFileName(appDir, year, month, suffix);
    const Text folder = appDir + Text(BackupFolderName);
    if (makeFolder(folder) == FileStatus::WrongKind) {
        dialogs.inform(wrongKindMessage(folder, u"フォルダー"));
        return false;
    }
    const WriteResult copied = copyFileWithTime(dataPath, target, faults);
    const FileStatus status = copied.status;
    // Once the copy holds its name it is there, flushed or not.
    if (copied.inPlace()) {
        Text done = monthName(year, month) + u"分のバックアップをとりました";
        if (status != FileStatus::Ok) done += Text(CRLF) + Text(UnconfirmedFlushNote);
        dialogs.inform(done);
        return status == FileStatus::Ok;
    }
    if (status == FileStatus::WrongKind) {
        dialogs.inform(wrongKindMessage(target, u"通常のファイル"));
    } else if (status != FileStatus::Missing || modificationTime(dataPath)) {
        dialogs.inform(u"バックアップを作成できませんでした。\r\n" + shownPath(target));
    }
    return false;
}

// Offers to delete last month's copy when data.dat has not changed since.
void offerToDeleteLastMonth(const Text& appDir, Dialogs& dialogs, Clock& clock,
                            const Text& dataPath, int year, int month, TextView suffix) {
    const int lastYear = month == 1 ? year - 1 : year;
    const int lastMonth = month == 1 ? 12 : month - 1;
    const Text lastCopy = backupFileName(appDir, lastYear, lastMonth, suffix);
    const auto dataTime = modificationTime(dataPath);
    const auto copyTime = modificationTime(lastCopy);
    if (!dataTime || !copyTime || *dataTime != *copyTime) return;
    const Text last = monthName(lastYear, lastMonth);
    if (!dialogs.ask(last + u"から更新されていないようです(Update:" +
                     clock.dateTimeText(*dataTime) + u")。\r\n" + last +
                     u"のバックアップファイルを削除しますか？")) {
        return;
    }
    if (deleteFile(lastCopy)) {
        dialogs.inform(shownPath(lastCopy) + u"を削除しました。");
    } else {
        dialogs.inform(shownPath(lastCopy) + u"を削除できませんでした。");
    }
}

}  // namespace

Text backupFileName(const Text& appDir, int year, int month, TextView suffix) {
    return appDir + Text(BackupFolderName) + PathSeparator + u"data" + zeroPadded(year, 4) +
           zeroPadded(month, 2) + Text(suffix);
}

bool isBackupName(TextView name) {
    constexpr TextView Stem = u"data";
    constexpr std::size_t Digits = 6;
    const bool suffix = name.ends_with(PlainBackupSuffix) || name.ends_with(SealedBackupSuffix);
    return name.size() == Stem.size() + Digits + PlainBackupSuffix.size() &&
           name.starts_with(Stem) && suffix &&
           name.substr(Stem.size(), Digits).find_first_not_of(u"0123456789") == TextView::npos;
}

void Backup_Check(AppState& state, Dialogs& dialogs, Clock& clock, FileFaults& faults) {
    const Date today = clock.today();
    const Text month = zeroPadded(today.month, 2);
    if (lastTwoCharacters(state.BackupMonth) == month) return;
    // The new month is kept whatever the copy does: a failed copy has been
    // reported, and retrying it at every start would repeat the message.
    state.BackupMonth = yearMonthText(today);
    const Text dataPath = state.AppDir + Text(dataFileName(state));
    const TextView suffix = backupSuffix(state);
    // Last month's copy may be the only one there is until this month's
    // is made.
    if (copyThisMonth(state.AppDir, dialogs, faults, dataPath, today.year, today.month, suffix))
        offerToDeleteLastMonth(state.AppDir, dialogs, clock, dataPath, today.year, today.month,
                               suffix);
}

}  // namespace tornelle
