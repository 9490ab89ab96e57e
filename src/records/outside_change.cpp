/*
 * Compares data.dat with the version noted in the state, by reading the file whole and matching
 * its identity. rememberDataFile sets that note; keepOutsideVersion, called before a save, copies
 * a differing version aside and then notes it as seen, or refuses the save when no copy could be
 * made.
 */
#include "records/outside_change.h"

#include "core/file_io.h"
#include "records/kept_copy.h"
#include "records/record_file.h"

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

}  // namespace

void rememberDataFile(AppState& state, const FileIdentity& identity) {
    state.DataFile = DataFileSeen::Present;
    state.DataFileIdentity = identity;
}

bool dataFileAsSeen(const AppState& state) {
    return asSeen(state, readWholeFile(recordFilePath(state)));
}

OutsideCheck keepOutsideVersion(DataFilePorts files) {
    AppState& state = files.state;
    // With nothing noted there is no version to compare, so the file is not even read.
    if (state.DataFile == DataFileSeen::Nothing) return {};
    const Text dataPath = recordFilePath(state);
    const ReadResult outside = readWholeFile(dataPath);
    if (asSeen(state, outside)) return {};
    // There is nothing to copy, so the save is not refused.
    if (outside.status == FileStatus::Missing) return {FileBeforeSave::Gone, std::nullopt};
    std::optional<Text> kept;
    // A file that could not be read leaves kept empty, which leads to the refusal below.
    if (outside.status == FileStatus::Ok)
        kept = keepBesideDataFile(state, files.clock, u"conflict", outside.bytes);
    if (!kept) {
        return {FileBeforeSave::Outside,
                u"データファイルが他のプログラムによって変更されていますが、"
                u"その内容を別のファイルに残せなかったため、保存を取りやめました。\r\n" +
                    dataPath};
    }
    // That version is kept now: a save failing after this copy does not
    // make another one of it.
    rememberDataFile(state, outside.identity);
    files.dialogs.inform(
        u"データファイルが他のプログラムによって変更されていました。\r\n"
        u"その内容を次のファイルに残してから保存します。\r\n" +
        *kept);
    return {FileBeforeSave::Outside, std::nullopt};
}

}  // namespace tornelle
