#include "records/record_file.h"

#include "core/app_files.h"
#include "core/item_format.h"
#include "records/site_table.h"

namespace tornelle {

namespace {

constexpr TextView LoadFailedMessage =
    u"データファイルが開けませんでした。\r\n※初回起動時/データ未登録時にも出ます。";
constexpr TextView SaveOpenFailedMessage = u"データファイルが開けませんでした。";
constexpr TextView SaveFailedMessage =
    u"データファイルの保存に失敗しました。\r\nファイルは前回保存した内容のままです。";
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

}  // namespace

Text recordFilePath(const AppState& state) {
    return state.AppDir + Text(DataFileName);
}

void Data_Load(Context& ctx) {
    AppState& state = ctx.state;
    state.DataOverflow.clear();
    int n = 0;
    TextReadResult file = readTextFile(recordFilePath(state));
    if (file.status != FileStatus::Ok) {
        ctx.dialogs.inform(Text(LoadFailedMessage));
    } else {
        ItemReader reader(file.text);
        while (!reader.atEnd() && n < MaxRowsInUse) {
            readRecord(reader, state.SiteData[static_cast<std::size_t>(n)]);
            ctx.form.List1->add(siteOf(state, n));
            ++n;
        }
        TextView rest = TextView(file.text).substr(reader.position());
        if (holdsRecord(rest)) {
            state.DataOverflow = Text(rest);
            ctx.dialogs.inform(Text(OverflowMessage));
        }
    }
    state.DataCount = n;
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

Text recordFileText(const AppState& state) {
    Text out;
    out.reserve(recordFileSize(state));
    LineWriter line;
    for (int row = 0; row <= state.DataCount; ++row) {
        const SiteRecord& record = state.SiteData[static_cast<std::size_t>(row)];
        if (!isSaved(record)) continue;
        for (const Cell& cell : record.field) line.cell(cell);
        line.finishInto(out);
    }
    out += state.DataOverflow;
    return out;
}

TextWriteStatus writeRecordFile(const AppState& state) {
    return replaceTextFile(recordFilePath(state), recordFileText(state));
}

void reportFailedSave(Context& ctx, TextWriteStatus status, TextView openFailedMessage) {
    ctx.dialogs.inform(
        Text(status == TextWriteStatus::OpenFailed ? openFailedMessage : SaveFailedMessage));
    ctx.state.OrderChanged = true;
}

bool Ok_Item(Context& ctx) {
    TextWriteStatus status = writeRecordFile(ctx.state);
    if (status != TextWriteStatus::Ok) {
        reportFailedSave(ctx, status, SaveOpenFailedMessage);
        return false;
    }
    ctx.state.OrderChanged = false;
    return true;
}

TextWriteStatus appendRecordLine(const AppState& state,
                                 const std::array<Text, FieldCount>& fields) {
    LineWriter line;
    for (const Text& field : fields) line.text(field);
    return appendTextFile(recordFilePath(state), line.finish());
}

}  // namespace tornelle
