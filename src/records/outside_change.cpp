#include "records/outside_change.h"

#include "records/kept_copy.h"
#include "records/record_file.h"
#include "records/save_report.h"

namespace tornelle {

namespace {

// Whether a read of data.dat shows the version this run last saw.
bool asSeen(const AppState& state, const ReadResult& now) {
    switch (state.DataFile) {
        case DataFileSeen::Nothing:
            return true;
        case DataFileSeen::Absent:
            return now.status == FileStatus::Missing;
        case DataFileSeen::Present:
            return now.status == FileStatus::Ok && now.identity == state.DataFileIdentity;
        case DataFileSeen::Unreadable:
            break;
    }
    return false;
}

}  // namespace

void rememberDataFile(AppState& state, const FileIdentity& identity) {
    state.DataFile = DataFileSeen::Present;
    state.DataFileIdentity = identity;
}

DataFileNow dataFileNow(const AppState& state) {
    if (state.DataFile == DataFileSeen::Nothing) return {};
    DataFileNow now{FileBeforeSave::AsSeen, readRecordFile(state)};
    if (asSeen(state, now.file)) return now;
    now.before =
        now.file.status == FileStatus::Missing ? FileBeforeSave::Gone : FileBeforeSave::Outside;
    return now;
}

bool keepOutsideVersion(DataFilePorts files, const ReadResult& outside) {
    AppState& state = files.state;
    std::optional<Text> kept;
    if (outside.status == FileStatus::Ok)
        kept = keepBesideDataFile(state, files.clock, u"conflict", outside.bytes);
    if (!kept) return false;
    // That version is kept now: a save failing after this copy does not
    // make another one of it.
    rememberDataFile(state, outside.identity);
    files.dialogs.inform(conflictCopyNotice(*kept));
    return true;
}

}  // namespace tornelle
