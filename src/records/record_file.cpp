#include "records/record_file.h"

#include <new>

#include "core/app_files.h"
#include "core/cp932.h"
#include "core/item_format.h"
#include "records/kept_copy.h"
#include "records/outside_change.h"
#include "records/site_table.h"
#include "records/utf8_data_file.h"

namespace tornelle {

namespace {

constexpr TextView LoadFailedMessage =
    u"データファイルが開けませんでした。\r\n※初回起動時/データ未登録時にも出ます。";
constexpr TextView SaveOpenFailedMessage = u"データファイルが開けませんでした。";
constexpr TextView SaveFailedMessage = u"データファイルの保存に失敗しました。";
constexpr TextView OverflowMessage =
    u"データファイルに501件を超えるデータがあります。\r\n"
    u"502件目からは表示されませんが、ファイルにはそのまま残ります。";

// Reads the next record's nine items; a record cut short by the end of the
// file keeps no value in the fields it did not get.
void readRecord(ItemReader& reader, SiteRecord& record) {
    for (Cell& cell : record.field) {
        if (!reader.read(cell)) return;
    }
}

// Whether a save writes the row: a record has a site name; a row without
// one is a hole unless it holds values read from the file, as the rows
// after a hand-edited line of more or fewer than nine items do (the items
// are a stream, so such a line shifts them). Those are kept so that a save
// loses nothing of the file.
bool isSaved(const SiteRecord& record) {
    if (!cellText(record.field[Site]).empty()) return true;
    if (record.removed) return false;
    for (const Cell& cell : record.field)
        if (!cellText(cell).empty()) return true;
    return false;
}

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

void writeRecord(const SiteRecord& record, LineWriter& line, Text& out) {
    for (const Cell& cell : record.field) line.cell(cell);
    line.finishInto(out);
}

// The rest of a file read as UTF-8 without the records CP932 cannot hold,
// whose lines go to `leftOut`; the rest itself when it holds none.
Text storableRest(TextView rest, std::vector<Text>& leftOut) {
    if (!firstUnencodable(rest)) return Text(rest);
    Text kept;
    LineWriter line;
    ItemReader reader(rest);
    while (!reader.atEnd()) {
        SiteRecord record;
        readRecord(reader, record);
        if (!isSaved(record)) continue;
        if (storable(record))
            writeRecord(record, line, kept);
        else
            leftOut.push_back(unstorableLine(record));
    }
    return kept;
}

TextView readFailureReason(ReadFailure failure) {
    switch (failure) {
        case ReadFailure::NoPermission:
            return u"読み取りの権限がありません";
        case ReadFailure::Folder:
            return u"ファイルではなくフォルダーです";
        case ReadFailure::NotAFile:
            return u"通常のファイルではありません(デバイスやFIFOなど)";
        case ReadFailure::IoError:
            return u"読み取り中に入出力エラーが起きました";
        case ReadFailure::TooLarge:
            return u"ファイルが大きすぎます(64MiBまで)";
        case ReadFailure::OutOfMemory:
            return u"メモリが足りません";
        case ReadFailure::None:
        case ReadFailure::Other:
            break;
    }
    return u"ファイルを開けませんでした";
}

Text unreadableMessage(const AppState& state, ReadFailure failure) {
    return u"データファイルを読み込めませんでした。\r\n" + recordFilePath(state) + u"\r\n(" +
           Text(readFailureReason(failure)) +
           u")\r\n中身を守るため、今回はこのファイルに保存しません。";
}

Text refusedMessage(const AppState& state) {
    return u"起動時に読み込めなかったデータファイルを守るため、保存しませんでした。\r\n" +
           recordFilePath(state);
}

constexpr TextView TooLargeMessage =
    u"データファイルが64MiBを超えて次回の起動時に読み込めなくなるため、保存しませんでした。";

// What data.dat holds after a save of the table did not put it there.
TextView heldAfterFailure(FileBeforeSave before, bool lineAppended, bool replaced) {
    if (replaced) {
        return u"ファイルは新しい内容になっていますが、"
               u"ディスクに届いたかを確かめられませんでした。";
    }
    switch (before) {
        case FileBeforeSave::AsSeen:
            break;
        case FileBeforeSave::Outside:
            return u"ファイルは他のプログラムが変更した内容のままです。";
        case FileBeforeSave::Gone:
            return u"ファイルは他のプログラムによって削除されたままです。";
    }
    return lineAppended ? u"ファイルは前回保存した内容の末尾に、新しいデータの1行を加えたものです。"
                        : u"ファイルは前回保存した内容のままです。";
}

// Where the table is, for the report.
Text keptLine(TableKept kept, const Text& copy) {
    switch (kept) {
        case TableKept::InNewCopy:
            return u"画面のとおりの全データを次のファイルに保存しました。\r\n" + copy;
        case TableKept::InEarlierCopy:
            return u"画面のとおりの全データは、先に保存した次のファイルにあります。\r\n" + copy;
        case TableKept::InDataFile:
        case TableKept::Nowhere:
            break;
    }
    return u"全データを別のファイルに保存することもできなかったため、"
           u"今回の変更は画面の中にだけあります。";
}

// Puts the table that did not reach data.dat into a copy beside it: the
// copy of an earlier failed save when it was made of these very bytes and
// is still there, else a new one. `copy` receives its path.
TableKept keepTable(AppState& state, Clock& clock, const std::optional<std::string>& bytes,
                    Text& copy) {
    if (!bytes) return TableKept::Nowhere;
    const std::uint64_t digest = ContentDigest().add(*bytes).value();
    if (!state.UnsavedCopyPath.empty() && state.UnsavedCopyDigest == digest &&
        modificationTime(state.UnsavedCopyPath)) {
        copy = state.UnsavedCopyPath;
        return TableKept::InEarlierCopy;
    }
    std::optional<Text> path = keepBesideDataFile(state, clock, u"unsaved", *bytes);
    if (!path) return TableKept::Nowhere;
    state.UnsavedCopyPath = *path;
    state.UnsavedCopyDigest = digest;
    copy = std::move(*path);
    return TableKept::InNewCopy;
}

// The file's bytes for the table; no value when they cannot be made (too
// little memory). A record that CP932 cannot hold is left out, its line in
// `leftOut`.
std::optional<std::string> tableBytes(const AppState& state, std::vector<Text>& leftOut) {
    try {
        std::string bytes;
        if (cp932Encode(recordFileText(state, &leftOut), bytes)) return bytes;
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

}  // namespace

Text recordFilePath(const AppState& state) {
    return state.AppDir + Text(DataFileName);
}

namespace {

// Fills the table and the list from the file; a file that is not there or
// not readable leaves them empty. Taking the records apart may run out of
// memory where reading the file did not.
void loadRecords(AppState& state, ListBox& list, Dialogs& dialogs) {
    TextReadResult file = readTextFile(recordFilePath(state));
    if (file.status == FileStatus::Missing) {
        state.DataFile = DataFileSeen::Absent;
        dialogs.inform(Text(LoadFailedMessage));
        return;
    }
    if (file.status != FileStatus::Ok) {
        state.DataFile = DataFileSeen::Unreadable;
        dialogs.inform(unreadableMessage(state, file.failure));
        return;
    }
    rememberDataFile(state, file.identity);
    state.DataFileUtf8 = file.encoding == TextEncoding::Utf8;
    state.DataUnstorable = state.DataFileUtf8;
    int& n = state.DataCount;
    ItemReader reader(file.text);
    while (!reader.atEnd() && n < MaxRowsInUse) {
        readRecord(reader, state.SiteData[static_cast<std::size_t>(n)]);
        list.add(siteOf(state, n));
        ++n;
    }
    TextView rest = TextView(file.text).substr(reader.position());
    if (holdsRecord(rest)) {
        state.DataOverflow =
            state.DataFileUtf8 ? storableRest(rest, state.UnstorableRest) : Text(rest);
        dialogs.inform(Text(OverflowMessage));
    }
}

// A file that could be read but not taken apart is as unreadable as one
// that could not be read: no save may replace it with the little that was.
void forgetPartOfRecords(AppState& state, ListBox& list) {
    for (int row = 0; row <= state.DataCount && row < SiteRows; ++row)
        state.SiteData[static_cast<std::size_t>(row)] = SiteRecord{};
    state.DataCount = 0;
    state.DataOverflow.clear();
    state.UnstorableRest.clear();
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
        dialogs.inform(unreadableMessage(state, ReadFailure::OutOfMemory));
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
        writeRecord(record, line, out);
    }
    out += state.DataOverflow;
    return out;
}

SaveResult saveRecordFile(DataFilePorts files, TextView openFailedMessage, bool lineAppended) {
    AppState& state = files.state;
    std::vector<Text> leftOut;
    const std::optional<std::string> bytes = tableBytes(state, leftOut);
    leftOut.insert(leftOut.end(), state.UnstorableRest.begin(), state.UnstorableRest.end());
    Text why;
    FileBeforeSave before = FileBeforeSave::AsSeen;
    bool replaced = false;
    if (!bytes) {
        why = SaveFailedMessage;
    } else if (state.DataFile == DataFileSeen::Unreadable) {
        why = refusedMessage(state) + u"\r\nファイルは元のままです。";
    } else if (!fitsReadBound(bytes->size())) {
        why = TooLargeMessage;
    } else {
        OutsideCheck outside = keepOutsideVersion(files);
        before = outside.before;
        if (!outside.refusal) outside.refusal = prepareCp932Save(files, before, leftOut);
        if (outside.refusal) {
            why = std::move(*outside.refusal);
        } else {
            std::optional<FileIdentity> written;
            const FileStatus status =
                replaceWholeFile(recordFilePath(state), *bytes, &written, FileAccess::OwnerOnly);
            if (written) rememberDataFile(state, *written);
            if (status == FileStatus::Ok) return {};
            replaced = written.has_value();
            switch (status) {
                case FileStatus::WriteFailed:
                    why = SaveFailedMessage;
                    break;
                case FileStatus::TooLarge:
                    why = TooLargeMessage;
                    break;
                default:
                    why = openFailedMessage;
                    break;
            }
        }
    }
    state.OrderChanged = true;
    SaveResult result;
    Text copy;
    result.kept = keepTable(state, files.clock, bytes, copy);
    const Text lineEnd(CRLF);
    if (state.DataFile != DataFileSeen::Unreadable)
        why += lineEnd + Text(heldAfterFailure(before, lineAppended, replaced));
    result.report = why + lineEnd + keptLine(result.kept, copy);
    return result;
}

SaveResult Ok_Item(DataFilePorts files, bool lineAppended) {
    SaveResult result = saveRecordFile(files, SaveOpenFailedMessage, lineAppended);
    if (result) files.state.OrderChanged = false;
    return result;
}

bool appendRecordLine(AppState& state, const std::array<Text, FieldCount>& fields) {
    // A CP932 line must not go into a UTF-8 file: the whole save that
    // follows writes it anew, keeping the original first.
    if (state.DataFile == DataFileSeen::Unreadable || state.DataFileUtf8 || !dataFileAsSeen(state))
        return false;
    LineWriter line;
    for (const Text& field : fields) line.text(field);
    std::optional<FileIdentity> written;
    const TextWriteStatus status =
        appendTextFile(recordFilePath(state), line.finish(), &written, FileAccess::OwnerOnly);
    if (written) rememberDataFile(state, *written);
    return status == TextWriteStatus::Ok;
}

}  // namespace tornelle
