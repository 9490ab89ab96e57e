#include "records/site_ops.h"

#include "core/cp932.h"
#include "core/stored_form.h"
#include "records/record_file.h"
#include "records/save_report.h"
#include "records/site_list.h"
#include "records/site_table.h"

namespace tornelle {

void confirmAndLoad(SiteContext ctx) {
    if (ctx.state.Edited &&
        !ctx.dialogs.ask(u"現在表示中のデータが変更されていますが読み込みますか？"))
        return;
    Load_Item(ctx);
}

void Load_Item(SiteContext ctx) {
    ListBox& list = *ctx.form.List1;
    const int selected = list.selected();
    if (list.count() == 0 || selected < 0) return;
    const Text name = list.text(selected);
    if (name == RemovedMark) {
        ctx.dialogs.inform(u"削除済みです。");
        return;
    }
    const int row = findSiteRow(ctx.state, name);
    if (row < 0) return;
    for (int i = 0; i < FieldCount; ++i) {
        const Field field = static_cast<Field>(i);
        const Text& stored = cellOf(ctx.state, row, field);
        const bool multiLine = field == Add || field == Memo;
        ctx.form.Text1[static_cast<std::size_t>(i)]->setText(
            multiLine ? told(fromStoredForm(stored), ctx.dialogs) : stored);
    }
    ctx.state.Edited = false;
}

void Remove_Item(SiteContext ctx) {
    AppState& state = ctx.state;
    ListBox& list = *ctx.form.List1;
    const int selected = list.selected();
    if (selected < 0) {
        ctx.dialogs.inform(u"削除するサイトを選択してください");
        return;
    }
    const Text name = list.text(selected);
    const int row = findSiteRow(state, name);
    if (row < 0) return;
    if (!ctx.dialogs.ask(u"本当に[" + name + u"]を削除しますか？\r\n" + loginDetail(state, row)))
        return;

    SiteRecord& record = state.SiteData[static_cast<std::size_t>(row)];
    for (int i = Site; i <= Add; ++i) record.field[static_cast<std::size_t>(i)] = Text();
    record.removed = true;

    const SaveOutcome saved = saveRecordFile(ctx);
    if (saved.merged) showMergedTable(ctx);
    if (!saved) {
        ctx.dialogs.inform(saveReport(saved, SaveKind::Removal));
        return;
    }
    // A merged table's list is already new, without the removed site.
    if (!saved.merged) list.setText(selected, Text(RemovedMark));
    state.OrderChanged = false;
    if (const Text note = unconfirmedNote(saved); !note.empty()) ctx.dialogs.inform(note);
}

void Rename_Item(SiteContext ctx) {
    AppState& state = ctx.state;
    ListBox& list = *ctx.form.List1;
    if (list.count() == 0) return;
    const int selected = list.selected();
    if (selected < 0) {
        ctx.dialogs.inform(u"サイトを指定してください");
        return;
    }
    const Text name = list.text(selected);
    if (name == RemovedMark) {
        ctx.dialogs.inform(u"すでに削除されています");
        return;
    }
    const int row = findSiteRow(state, name);
    if (row < 0) return;

    // As data.dat will give the name back (registration takes it so too).
    const Text answer = readBackForm(ctx.dialogs.input(
        u"新しい名前を入力してください。\r\n[ID]" + cellOf(state, row, ID) + u"\r\n[PASS]" +
            cellOf(state, row, Pass) + u"\r\n[NAME]" + cellOf(state, row, Name),
        name));
    if (answer.empty()) return;
    if (answer == RemovedMark) {
        ctx.dialogs.inform(u"その名前はつかえません");
        return;
    }
    if (answer == siteOf(state, row)) return;
    if (findSiteRow(state, answer) >= 0) {
        ctx.dialogs.inform(u"同じ名前がすでに存在します。");
        return;
    }
    if (firstUnencodable(answer)) {
        ctx.dialogs.inform(unstorableFieldMessage(Site, answer));
        return;
    }

    list.setText(selected, answer);
    state.SiteData[static_cast<std::size_t>(row)].field[Site] = answer;
    list.repaint();
    const SaveOutcome saved = Ok_Item(ctx);
    if (saved.merged) showMergedTable(ctx);
    ctx.dialogs.inform(saved ? withUnconfirmedNote(u"名前を変更しました", saved)
                             : saveReport(saved));
}

}  // namespace tornelle
