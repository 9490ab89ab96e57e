#include "records/outside_merge.h"

#include <new>
#include <utility>

#include "core/cp932_rewrites.h"
#include "core/text_file.h"
#include "records/other_passphrase.h"
#include "records/outside_change.h"
#include "records/record_file.h"
#include "records/table_merge.h"

namespace tornelle {

namespace {

// "2026/12/31 17:02": when this run took the other side's version in, in
// the name of a record both sides changed.
Text mergeTime(const DateTime& time) {
    return zeroPadded(time.date.year, 4) + u"/" + zeroPadded(time.date.month, 2) + u"/" +
           zeroPadded(time.date.day, 2) + u" " + zeroPadded(time.hour, 2) + u":" +
           zeroPadded(time.minute, 2);
}

Text mergeMessage(const TableMerge& merged, const Text& time) {
    Text message;
    if (!merged.bothChanged.empty()) {
        message =
            u"他の端末で保存されたデータを取り込みました。\r\n"
            u"次のサイトはこの端末と他の端末の両方で変更されていたため、両方を残しました。\r\n"
            u"他の端末の内容は、サイト名の後ろに「(他の端末 " +
            time + u")」を付けた名前で残しています。\r\n";
        for (const Text& site : merged.bothChanged) message += u"\r\n[" + site + u"]";
    }
    if (merged.table.size() > static_cast<std::size_t>(MaxRowsInUse)) {
        if (!message.empty()) message += u"\r\n\r\n";
        message +=
            u"他の端末のデータを取り込んだ結果、501件を超えるデータになりました。\r\n"
            u"502件目からは表示されませんが、ファイルにはそのまま残ります。";
    }
    return message;
}

}  // namespace

std::optional<RecordTable> recordsOfOutsideBytes(const Text& path, std::string_view bytes) {
    try {
        // The other machine's editor may have saved it as UTF-8, as a start reads it.
        return recordsOfOutsideText(decodeFileText(bytes, fileEncoding(path, bytes)));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void takeIntoTable(DataFilePorts files, const RecordTable& base, const RecordTable& theirs) {
    const Text time = mergeTime(files.clock.now());
    TableMerge merged = mergeTables(base, tableRecords(files.state), theirs, time);
    const Text message = mergeMessage(merged, time);
    setTableRecords(files.state, std::move(merged.table));
    if (!message.empty()) files.dialogs.inform(message);
}

bool mergeOutsideVersion(DataFilePorts files, const ReadResult& outside) {
    // Sealed under the other machine's new passphrase: opened with it when
    // the user types it.
    const Text path = recordFilePath(files.state);
    std::optional<VersionOpened> opened = openWithItsPassphrase(files, path, outside);
    const ReadResult& version = opened ? opened->file : outside;
    if (version.status != FileStatus::Ok) return false;
    std::optional<RecordTable> theirs = recordsOfOutsideBytes(path, version.bytes);
    if (!theirs) return false;
    // Their UTF-8 records may hold what CP932 cannot: the save names those.
    if (fileEncoding(path, version.bytes) == TextEncoding::Utf8) files.state.DataUnstorable = true;
    try {
        takeIntoTable(files, files.state.DataFileBase, *theirs);
    } catch (const std::bad_alloc&) {
        return false;  // kept beside data.dat instead
    }
    // The table holds their changes now: their version is the base of the
    // next merge, so a save that fails after this does not take them twice.
    rememberDataFile(files.state, version.identity, std::move(*theirs));
    if (opened) takeOtherMachinesPassphrase(files, std::move(opened->key));
    return true;
}

}  // namespace tornelle
