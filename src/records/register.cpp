#include "records/register.h"

#include <array>
#include <optional>
#include <utility>

#include "core/cp932.h"
#include "core/stored_form.h"
#include "records/record_file.h"
#include "records/save_report.h"
#include "records/site_list.h"
#include "records/site_table.h"

namespace tornelle {

namespace {

using Fields = std::array<Text, FieldCount>;

TextView withoutTrailingLineBreaks(TextView text) {
    while (endsWith(text, CRLF)) text.remove_suffix(CRLF.size());
    return text;
}

// As data.dat will give them back (a typed U+301C 〜 as the ～ it is stored
// as), so that the table holds what the file does and a site is found by
// the name it will have after a restart.
Fields readFieldBoxes(SiteContext ctx) {
    Fields fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = readBackForm(ctx.form.Text1[i]->text());
    return fields;
}

Text overwriteQuestion(const AppState& state, int row, const Fields& boxes) {
    return u"サイト名が既出です。上書きしますか？\r\n\r\n"
           u"　Site:[" +
           cellOf(state, row, Site) + u"] / ID:" + cellOf(state, row, ID) + u" / Pass:" +
           cellOf(state, row, Pass) + u" / Name:" + cellOf(state, row, Name) + u"\r\n→Site:[" +
           boxes[Site] + u"] / ID:" + boxes[ID] + u" / Pass:" + boxes[Pass] + u" / Name:" +
           boxes[Name];
}

// A refusal for a field that would not come back as it is shown, if any.
std::optional<Text> unstorableReason(const Fields& boxes) {
    if (std::optional<int> field = firstUnstorableField(boxes))
        return unstorableFieldMessage(*field, boxes[static_cast<std::size_t>(*field)]);
    for (Field field : {Add, Memo}) {
        if (innerLineBreaks(boxes[field]) > MaxStoredLineBreaks) {
            return Text(FieldCaptions[field]) + u"の改行が多すぎるため登録できません。\r\n" +
                   u"改行は1000個までにしてください。";
        }
    }
    return std::nullopt;
}

void shiftRowsDown(AppState& state) {
    for (int row = state.DataCount; row >= 0; --row) {
        // Moved, not copied: the shift needs no memory, so it cannot stop
        // halfway.
        state.SiteData[static_cast<std::size_t>(row) + 1] =
            std::move(state.SiteData[static_cast<std::size_t>(row)]);
    }
}

}  // namespace

std::size_t innerLineBreaks(const Text& boxText) {
    TextView text = withoutTrailingLineBreaks(boxText);
    std::size_t count = 0;
    for (std::size_t at = text.find(CRLF); at != TextView::npos;
         at = text.find(CRLF, at + CRLF.size())) {
        ++count;
    }
    return count;
}

Text storedForm(const Text& boxText, Dialogs& dialogs) {
    return told(toStoredForm(withoutTrailingLineBreaks(boxText)), dialogs);
}

void Regist_Item(SiteContext ctx) {
    AppState& state = ctx.state;
    const Fields boxes = readFieldBoxes(ctx);
    const Text& site = boxes[Site];
    if (site.empty()) {
        ctx.dialogs.inform(u"サイト名は必ず入力してください。");
        return;
    }
    if (site == RemovedMark) {
        ctx.dialogs.inform(u"その名前は使えません。");
        return;
    }
    if (state.DataCount > MaxRowsInUse - 1) {
        ctx.dialogs.inform(u"データをこれ以上登録できません。");
        return;
    }
    if (std::optional<Text> refusal = unstorableReason(boxes)) {
        ctx.dialogs.inform(*refusal);
        return;
    }

    bool isNew = true;
    int target = 0;
    for (int row = 0; row <= state.DataCount; ++row) {
        if (siteOf(state, row) != site) continue;
        if (!ctx.dialogs.ask(overwriteQuestion(state, row, boxes))) return;
        isNew = false;
        target = row;
    }

    Fields record = boxes;
    record[Add] = storedForm(boxes[Add], ctx.dialogs);
    record[Memo] = storedForm(boxes[Memo], ctx.dialogs);

    bool appended = false;
    if (isNew) {
        shiftRowsDown(state);
        // When the append cannot reach the file the registration goes on in
        // memory: the save below rewrites the whole file or reports why not.
        appended = appendRecordLine(ctx, record);
        ++state.DataCount;
        target = 0;
    }
    SiteRecord& row = state.SiteData[static_cast<std::size_t>(target)];
    for (std::size_t i = 0; i < record.size(); ++i) row.field[i] = record[i];
    row.removed = false;  // row 0 may hold the copy of a hole
    if (isNew) ListRef(ctx, Text());

    const Text detail = loginDetail(state, target);
    state.Edited = false;
    // One message either way: a save that missed data.dat says where the
    // record is instead of reporting success.
    const SaveOutcome saved = Ok_Item(ctx, appended);
    if (saved.merged) showMergedTable(ctx);
    const Text done = saved ? Text(isNew ? u"登録しました" : u"更新しました") : saveReport(saved);
    ctx.dialogs.inform(withUnconfirmedNote(done + Text(CRLF) + detail, saved));
}

}  // namespace tornelle
