#include "records/utf8_data_file.h"

#include "core/copy_beside.h"
#include "core/cp932.h"
#include "records/record_file.h"
#include "records/site_table.h"

namespace tornelle {

namespace {

// A message lists this many records at most, then how many more.
constexpr std::size_t MaxListed = 20;

Text leftOutMessage(const std::vector<Text>& leftOut) {
    Text message =
        u"次のデータにはCP932で保存できない文字があるため、"
        u"data.datに書き込みませんでした。元のUTF-8のファイルには残っています。";
    for (std::size_t i = 0; i < leftOut.size() && i < MaxListed; ++i)
        message += Text(CRLF) + leftOut[i];
    if (leftOut.size() > MaxListed)
        message +=
            u"\r\nほか" + numberText(static_cast<long long>(leftOut.size() - MaxListed)) + u"件";
    return message;
}

}  // namespace

bool storable(const SiteRecord& record) {
    for (const Cell& cell : record.field)
        if (firstUnencodable(cellText(cell))) return false;
    return true;
}

Text unstorableLine(const SiteRecord& record) {
    Text fields;
    for (const Cell& cell : record.field) fields += cellText(cell) + u"\n";
    const Text& site = cellText(record.field[Site]);
    return u"[" + site + u"] " + unstorableCharacters(fields);
}

bool prepareCp932Save(DataFilePorts files, FileBeforeSave before,
                      const std::vector<Text>& leftOut) {
    AppState& state = files.state;
    Text note;
    if (state.DataFileUtf8) {
        // Someone else's version found in its place is kept already.
        if (before == FileBeforeSave::AsSeen) {
            const Utf8Original kept = keepUtf8Original(state.Sealing.get(), recordFilePath(state),
                                                       files.clock, files.faults);
            if (kept.failed) return false;
            if (kept.copy) {
                note =
                    u"データファイルはUTF-8で書かれていたため、CP932で書き直します。"
                    u"元のファイルは次の名前で残しました。\r\n" +
                    *kept.copy;
            }
        }
        state.DataFileUtf8 = false;
    }
    if (!leftOut.empty() && leftOut != state.UnstorableTold) {
        if (!note.empty()) note += u"\r\n\r\n";
        note += leftOutMessage(leftOut);
    }
    state.UnstorableTold = leftOut;
    if (!note.empty()) files.dialogs.inform(note);
    return true;
}

}  // namespace tornelle
