#include "records/record_file.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/app_files.h"
#include "core/cp932.h"
#include "core/cp932_rewrites.h"
#include "core/item_format.h"
#include "core/sealing.h"
#include "records/kept_copy.h"
#include "records/outside_change.h"
#include "records/outside_merge.h"
#include "records/record_table.h"
#include "records/save_report.h"
#include "records/site_table.h"
#include "records/utf8_data_file.h"

namespace tornelle {

namespace {

constexpr TextView LoadFailedMessage =
    u"データファイルが開けませんでした。\r\n※初回起動時/データ未登録時にも出ます。";
constexpr TextView OverflowMessage =
    u"データファイルに501件を超えるデータがあります。\r\n"
    u"502件目からは表示されませんが、ファイルにはそのまま残ります。";

// Whether a rest of the file holds anything a save would write.
bool holdsRecord(TextView rest) {
    ItemReader reader(rest);
    while (!reader.atEnd()) {
        SiteRecord record;
        readRecord(reader, record);
        if (isSaved(record)) return true;
    }
    return false;
}

// The rest of a file read as UTF-8 without the records CP932 cannot hold,
// whose lines go to `leftOut`; the rest itself when it holds none.
Text storableRest(TextView rest, std::vector<Text>& leftOut) {
    if (!firstUnencodable(rest)) return Text(rest);
    RecordTable kept;
    for (SiteRecord& record : recordsOfText(rest)) {
        if (storable(record))
            kept.push_back(std::move(record));
        else
            leftOut.push_back(unstorableLine(record));
    }
    Text text;
    appendRecordLines(kept, text);
    return text;
}

// What data.dat holds after a save of the table did not put it there.
DataFileHolds heldAfterFailure(const AppState& state, FileBeforeSave before, bool lineAppended) {
    if (state.DataFile == DataFileSeen::Unreadable) return DataFileHolds::Unsaid;
    switch (before) {
        case FileBeforeSave::AsSeen:
            break;
        case FileBeforeSave::Outside:
            return DataFileHolds::OutsideVersion;
        case FileBeforeSave::Gone:
            return DataFileHolds::Gone;
        case FileBeforeSave::Unreadable:
            return DataFileHolds::Unsaid;
    }
    return lineAppended ? DataFileHolds::LastSaveAndLine : DataFileHolds::LastSave;
}

// Puts the table that did not reach data.dat into a copy beside it: the
// copy of an earlier failed save when it was made of these very bytes and
// is still there, else a new one. `copy` receives its path.
TableKept keepTable(DataFilePorts files, const std::optional<std::string>& bytes, Text& copy) {
    AppState& state = files.state;
    if (!bytes) return TableKept::Nowhere;
    const std::uint64_t digest = ContentDigest().add(*bytes).value();
    if (!state.UnsavedCopyPath.empty() && state.UnsavedCopyDigest == digest &&
        modificationTime(state.UnsavedCopyPath)) {
        copy = state.UnsavedCopyPath;
        return TableKept::InEarlierCopy;
    }
    std::optional<Text> path =
        keepBesideDataFile(state, files.clock, u"unsaved", *bytes, files.faults);
    if (!path) return TableKept::Nowhere;
    state.UnsavedCopyPath = *path;
    state.UnsavedCopyDigest = digest;
    copy = std::move(*path);
    return TableKept::InNewCopy;
}

// Why a write of data.dat failed.
SaveFailure writeFailure(FileStatus status) {
    switch (status) {
        case FileStatus::Ok:
            return SaveFailure::None;
        case FileStatus::WriteFailed:
            return SaveFailure::WriteFailed;
        case FileStatus::TooLarge:
            return SaveFailure::TooLarge;
        case FileStatus::Missing:
        case FileStatus::OpenFailed:
        case FileStatus::WrongKind:
            break;
    }
    return SaveFailure::OpenFailed;
}

// What data.dat holds on disk for the table's bytes: sealed while
// encryption is on.
std::optional<std::string> onDisk(const AppState& state, const std::optional<std::string>& bytes) {
    if (!bytes) return std::nullopt;
    try {
        return diskBytes(state, *bytes);
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

}  // namespace

Text recordFilePath(const AppState& state) {
    return state.AppDir + Text(dataFileName(state));
}

std::optional<std::string> recordFileBytes(const AppState& state, std::vector<Text>* leftOut) {
    try {
        std::string bytes;
        if (cp932Encode(recordFileText(state, leftOut), bytes)) return bytes;
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

ReadResult readRecordFile(const AppState& state, FileFaults& faults) {
    return readPlainFile(state.Sealing.get(), recordFilePath(state), nullptr, faults);
}

namespace {

// A file whose lines all end in a lone CR (an old Mac's, or a hand edit):
// it holds a CR and no LF at all. Its CRs are read as the line ends they
// are, each one as CR LF, so that no record runs into the next.
bool endsLinesWithCr(TextView text) {
    return text.find(u'\n') == TextView::npos && text.find(u'\r') != TextView::npos;
}

Text withCrLfForEachCr(TextView text) {
    Text out;
    out.reserve(text.size() +
                static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\r')));
    for (const char16_t u : text) {
        out.push_back(u);
        if (u == u'\r') out.push_back(u'\n');
    }
    return out;
}

// Fills the table and the list from the file; a file that is not there or
// not readable leaves them empty. Taking the records apart may run out of
// memory where reading the file did not.
void loadRecords(AppState& state, ListBox& list, Dialogs& dialogs) {
    ReadResult file = readRecordFile(state);
    if (file.status == FileStatus::Missing) {
        state.DataFile = DataFileSeen::Absent;
        dialogs.inform(Text(LoadFailedMessage));
        return;
    }
    if (file.status != FileStatus::Ok) {
        state.DataFile = DataFileSeen::Unreadable;
        dialogs.inform(unreadableDataFileMessage(recordFilePath(state), file.failure));
        return;
    }
    const TextEncoding encoding = fileEncoding(recordFilePath(state), file.bytes);
    Text text = decodeFileText(std::exchange(file.bytes, std::string()), encoding);
    rememberDataFile(state, file.identity);
    state.DataFileUtf8 = encoding == TextEncoding::Utf8;
    state.DataUnstorable = state.DataFileUtf8;
    state.DataFileEndsLinesWithCr = endsLinesWithCr(text);
    if (state.DataFileEndsLinesWithCr) text = withCrLfForEachCr(text);
    int& n = state.DataCount;
    ItemReader reader(text);
    while (!reader.atEnd() && n < MaxRowsInUse) {
        readRecord(reader, state.SiteData[static_cast<std::size_t>(n)]);
        list.add(siteOf(state, n));
        ++n;
    }
    TextView rest = TextView(text).substr(reader.position());
    if (holdsRecord(rest)) {
        state.DataOverflow =
            state.DataFileUtf8 ? storableRest(rest, state.UnstorableRest) : Text(rest);
        dialogs.inform(Text(OverflowMessage));
    }
    state.DataFileBase = tableRecords(state);
}

// A file that could be read but not taken apart is as unreadable as one
// that could not be read: no save may replace it with the little that was.
void forgetPartOfRecords(AppState& state, ListBox& list) {
    for (int row = 0; row <= state.DataCount && row < SiteRows; ++row)
        state.SiteData[static_cast<std::size_t>(row)] = SiteRecord{};
    state.DataCount = 0;
    state.DataOverflow.clear();
    state.UnstorableRest.clear();
    state.DataFileBase.clear();
    list.clear();
    state.DataFile = DataFileSeen::Unreadable;
}

}  // namespace

void Data_Load(AppState& state, ListBox& list, Dialogs& dialogs) {
    state.DataOverflow.clear();
    state.DataCount = 0;
    try {
        loadRecords(state, list, dialogs);
    } catch (const std::bad_alloc&) {
        forgetPartOfRecords(state, list);
        dialogs.inform(unreadableDataFileMessage(recordFilePath(state), FileFailure::OutOfMemory));
    }
}

// Room for every saved cell, its quotes and comma, the line ends and the
// kept rest: the text is built without growing (a save writes the table).
std::size_t recordFileSize(const AppState& state) {
    std::size_t size = state.DataOverflow.size();
    for (int row = 0; row <= state.DataCount; ++row) {
        for (const Cell& cell : state.SiteData[static_cast<std::size_t>(row)].field)
            size += cellText(cell).size() + 3;
        size += CRLF.size();
    }
    return size;
}

Text recordFileText(const AppState& state, std::vector<Text>* leftOut) {
    Text out;
    out.reserve(recordFileSize(state));
    LineWriter line;
    for (int row = 0; row <= state.DataCount; ++row) {
        const SiteRecord& record = state.SiteData[static_cast<std::size_t>(row)];
        if (!isSaved(record)) continue;
        if (state.DataUnstorable && !storable(record)) {
            if (leftOut) leftOut->push_back(unstorableLine(record));
            continue;
        }
        for (const Cell& cell : record.field) line.cell(cell);
        line.finishInto(out);
    }
    out += state.DataOverflow;
    return out;
}

namespace {

// Why the table's bytes, as they go to disk, may not replace data.dat, if
// they may not.
SaveFailure refusal(const AppState& state, const std::optional<std::string>& bytes) {
    if (!bytes) return SaveFailure::NoBytes;
    if (state.DataFile == DataFileSeen::Unreadable) return SaveFailure::UnreadableAtStart;
    if (!fitsReadBound(bytes->size())) return SaveFailure::TooLarge;
    return SaveFailure::None;
}

}  // namespace

SaveOutcome saveRecordFile(DataFilePorts files, bool lineAppended) {
    AppState& state = files.state;
    std::vector<Text> leftOut;
    std::optional<std::string> bytes = recordFileBytes(state, &leftOut);
    std::optional<std::string> disk = onDisk(state, bytes);
    SaveOutcome outcome;
    outcome.dataFile = recordFilePath(state);
    outcome.failure = refusal(state, disk);
    FileBeforeSave before = FileBeforeSave::AsSeen;
    if (outcome.failure == SaveFailure::None) {
        const DataFileNow now = dataFileNow(state, files.faults);
        before = now.before;
        if (before == FileBeforeSave::Unreadable) {
            outcome.failure = SaveFailure::UnreadableNow;
            outcome.unread = now.file.failure;
        } else if (before == FileBeforeSave::Outside) {
            // Another machine's records are merged in; a version that is
            // no record file is kept beside data.dat before it goes.
            if (mergeOutsideVersion(files, now.file)) {
                outcome.merged = true;
                leftOut.clear();
                bytes = recordFileBytes(state, &leftOut);
                disk = onDisk(state, bytes);
                outcome.failure = refusal(state, disk);
            } else if (!keepOutsideVersion(files, now.file)) {
                outcome.failure = SaveFailure::OutsideNotKept;
            }
        }
    }
    leftOut.insert(leftOut.end(), state.UnstorableRest.begin(), state.UnstorableRest.end());
    if (outcome.failure == SaveFailure::None && !prepareCp932Save(files, before, leftOut))
        outcome.failure = SaveFailure::Utf8OriginalNotKept;
    if (outcome.failure == SaveFailure::None) {
        const WriteResult written =
            replaceOwnFile(outcome.dataFile, *bytes, *disk, FileAccess::OwnerOnly, files.faults);
        // Once the new file holds the name, the table is saved, even when
        // the flush after it failed.
        if (written.inPlace()) {
            rememberDataFile(state, *written.written, tableRecords(state));
            state.DataFileEndsLinesWithCr = false;
            outcome.unconfirmed = written.status != FileStatus::Ok;
            return outcome;
        }
        outcome.failure = writeFailure(written.status);
    }
    state.OrderChanged = true;
    outcome.kept = keepTable(files, bytes, outcome.copy);
    outcome.holds = heldAfterFailure(state, before, lineAppended);
    return outcome;
}

SaveOutcome Ok_Item(DataFilePorts files, bool lineAppended) {
    SaveOutcome outcome = saveRecordFile(files, lineAppended);
    if (outcome) files.state.OrderChanged = false;
    return outcome;
}

bool appendRecordLine(DataFilePorts files, const std::array<Text, FieldCount>& fields) {
    AppState& state = files.state;
    // A sealed file is never added to: the save that follows rewrites it.
    if (isSealed(state)) return false;
    // Nor is a CP932 line added to a UTF-8 file: the whole save writes it
    // anew, keeping the original first.
    if (state.DataFile == DataFileSeen::Unreadable || state.DataFileEndsLinesWithCr ||
        state.DataFileUtf8 || dataFileNow(state, files.faults).before != FileBeforeSave::AsSeen)
        return false;
    LineWriter line;
    for (const Text& field : fields) line.text(field);
    const TextWriteResult appended =
        appendTextFile(recordFilePath(state), line.finish(), FileAccess::OwnerOnly, files.faults);
    if (!appended.written) return false;
    RecordTable records = std::move(state.DataFileBase);
    SiteRecord& added = records.emplace_back();
    std::copy(fields.begin(), fields.end(), added.field.begin());
    rememberDataFile(state, *appended.written, std::move(records));
    return true;
}

}  // namespace tornelle
