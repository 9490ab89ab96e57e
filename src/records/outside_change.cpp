#include "records/outside_change.h"

#include "records/kept_copy.h"
#include "records/record_file.h"
#include "records/save_report.h"

namespace tornelle {

namespace {

// Whether a read of data.dat shows the version this run last saw.
bool asSeen(const AppState& state, const ReadResult& now) {
    // A file that has appeared since it was Absent counts as changed, and so does a Present one
    // that can no longer be read.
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

// Whether a read failed on the file itself (the disk, its rights, another
// program holding it), not because someone put something else in its
// place: a folder, a device or a file too large is someone else's version.
bool readFailedOnTheFile(FileFailure failure) {
    switch (failure) {
        case FileFailure::Folder:
        case FileFailure::NotAFile:
        case FileFailure::TooLarge:
        case FileFailure::Sealed:  // sealed under another passphrase, or changed
            return false;
        case FileFailure::None:
        case FileFailure::NoPermission:
        case FileFailure::HeldOpen:
        case FileFailure::Link:  // a loop of links
        case FileFailure::IoError:
        case FileFailure::OutOfMemory:
        case FileFailure::NoLocking:
        case FileFailure::Other:
            break;
    }
    return true;
}

}  // namespace

void rememberDataFile(AppState& state, const FileIdentity& identity) {
    state.DataFile = DataFileSeen::Present;
    state.DataFileIdentity = identity;
}

void rememberDataFile(AppState& state, const FileIdentity& identity, RecordTable records) {
    rememberDataFile(state, identity);
    state.DataFileBase = std::move(records);
}

DataFileNow dataFileNow(const AppState& state, FileFaults& faults) {
    if (state.DataFile == DataFileSeen::Nothing) return {};
    DataFileNow now{FileBeforeSave::AsSeen, readRecordFile(state, faults)};
    if (asSeen(state, now.file)) return now;
    if (now.file.status == FileStatus::Missing) {
        now.before = FileBeforeSave::Gone;
    } else if (now.file.status != FileStatus::Ok && readFailedOnTheFile(now.file.failure)) {
        now.before = FileBeforeSave::Unreadable;
    } else {
        now.before = FileBeforeSave::Outside;
    }
    return now;
}

bool keepOutsideVersion(DataFilePorts files, const ReadResult& outside) {
    AppState& state = files.state;
    // A sealed version that does not open with this run's key is kept as
    // it is, still sealed under its own passphrase; something that is not
    // a file cannot be copied.
    const bool sealedElsewhere =
        outside.status == FileStatus::OpenFailed && outside.failure == FileFailure::Sealed;
    if (outside.status != FileStatus::Ok && !sealedElsewhere) return false;
    const std::optional<Text> kept = keepBesideDataFile(
        state, files.clock, u"conflict", outside.bytes, files.faults, sealedElsewhere);
    if (!kept) return false;
    // That version is kept now: a save failing after this copy does not
    // make another one of it.
    rememberDataFile(state, outside.identity);
    files.dialogs.inform(conflictCopyNotice(*kept));
    return true;
}

}  // namespace tornelle
