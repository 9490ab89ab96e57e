#include "records/outside_change.h"

#include <ctime>

#include "core/file_io.h"
#include "records/record_file.h"

namespace tornelle {

namespace {

// "data.dat.conflict-20261222-093015", the local time of the copy.
Text conflictFilePath(const AppState& state) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    Text stamp;
    if (local) {
        stamp = zeroPadded(local->tm_year + 1900, 4) + zeroPadded(local->tm_mon + 1, 2) +
                zeroPadded(local->tm_mday, 2) + u"-" + zeroPadded(local->tm_hour, 2) +
                zeroPadded(local->tm_min, 2) + zeroPadded(local->tm_sec, 2);
    }
    return recordFilePath(state) + u".conflict-" + stamp;
}

}  // namespace

void rememberDataFile(AppState& state, const FileIdentity& identity) {
    state.DataFile = DataFileSeen::Present;
    state.DataFileIdentity = identity;
}

bool dataFileAsSeen(const AppState& state) {
    FileStatus status = FileStatus::Ok;
    const FileIdentity now = fileIdentity(recordFilePath(state), status);
    switch (state.DataFile) {
        case DataFileSeen::Nothing:
            return true;
        case DataFileSeen::Absent:
            return status == FileStatus::Missing;
        case DataFileSeen::Present:
            return status == FileStatus::Ok && now == state.DataFileIdentity;
        case DataFileSeen::Unreadable:
            break;
    }
    return false;
}

std::optional<FileBeforeSave> keepOutsideVersion(SiteContext ctx) {
    AppState& state = ctx.state;
    if (state.DataFile == DataFileSeen::Nothing || dataFileAsSeen(state))
        return FileBeforeSave::AsSeen;
    const Text dataPath = recordFilePath(state);
    const ReadResult outside = readWholeFile(dataPath);
    if (outside.status == FileStatus::Missing) return FileBeforeSave::Gone;
    std::optional<Text> kept;
    if (outside.status == FileStatus::Ok)
        kept = writeNewFile(conflictFilePath(state), outside.bytes);
    if (!kept) {
        ctx.dialogs.inform(
            u"データファイルが他のプログラムによって変更されていますが、"
            u"その内容を別のファイルに残せなかったため、保存を取りやめました。\r\n" +
            dataPath +
            u"\r\nファイルは他のプログラムが変更した内容のままです。"
            u"今回の変更は画面の中にだけあります。");
        return std::nullopt;
    }
    // That version is kept now: a save failing after this copy does not
    // make another one of it.
    rememberDataFile(state, outside.identity);
    ctx.dialogs.inform(
        u"データファイルが他のプログラムによって変更されていました。\r\n"
        u"その内容を次のファイルに残してから保存します。\r\n" +
        *kept);
    return FileBeforeSave::Outside;
}

}  // namespace tornelle
