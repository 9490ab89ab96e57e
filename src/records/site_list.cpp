#include "records/site_list.h"

#include <algorithm>
#include <array>
#include <utility>

#include "records/site_table.h"

namespace tornelle {

namespace {

bool containsUpper(const Text& field, const Text& upperFilter) {
    return asciiUpper(field).find(upperFilter) != Text::npos;
}

bool matchesFilter(const AppState& state, int row, const Text& upperFilter, bool alsoLogin) {
    if (upperFilter.empty() || containsUpper(siteOf(state, row), upperFilter)) return true;
    if (!alsoLogin) return false;
    constexpr std::array<Field, 3> login{ID, Pass, Name};
    return std::any_of(login.begin(), login.end(), [&](Field field) {
        return containsUpper(cellOf(state, row, field), upperFilter);
    });
}

}  // namespace

void ListRef(SiteContext ctx, const Text& filter) {
    const AppState& state = ctx.state;
    ListBox& list = *ctx.form.List1;
    list.clear();
    if (filter.empty()) {
        for (int row = 0; row <= state.DataCount; ++row) list.add(siteOf(state, row));
        return;
    }
    const Text upperFilter = asciiUpper(filter);
    const bool alsoLogin = ctx.form.Check1->isChecked();
    for (int row = 0; row <= state.DataCount; ++row) {
        if (matchesFilter(state, row, upperFilter, alsoLogin)) list.add(siteOf(state, row));
    }
}

void showMergedTable(SiteContext ctx) {
    ListBox& list = *ctx.form.List1;
    const int selected = list.selected();
    const Text site = selected < 0 ? Text() : list.text(selected);
    ListRef(ctx, Text());
    if (selected < 0 || site.empty()) return;
    for (int i = 0; i < list.count(); ++i) {
        if (list.text(i) == site) {
            list.select(i);
            return;
        }
    }
}

void ListMOV(SiteContext ctx, int ind, MoveDirection vec, MoveAsker mde) {
    AppState& state = ctx.state;
    ListBox& list = *ctx.form.List1;
    const int entries = list.count();
    if (entries <= 1 || list.selected() < 0) return;
    if (ind == 0 && vec == MoveUp) return;
    if (vec == MoveDown && ind >= entries - 1) return;
    // Positions stand for rows only in a list of DataCount or DataCount + 1
    // entries (the start-up fill or a full rebuild).
    if ((vec != MoveUp && vec != MoveDown) || ind < 0 || ind >= entries) return;
    if (entries < state.DataCount || entries > state.DataCount + 1) return;
    const int d = vec == MoveUp ? -1 : 1;
    if (state.DataCount == entries) ListRef(ctx, Text());

    const int other = ind + d;
    std::swap(state.SiteData[static_cast<std::size_t>(ind)],
              state.SiteData[static_cast<std::size_t>(other)]);
    list.remove(ind);
    list.insert(other, siteOf(state, other));
    list.select(mde == FromToolbar ? other : ind);
    for (int position : {other, ind}) {
        if (list.text(position).empty()) list.setText(position, Text(RemovedMark));
    }
    state.OrderChanged = true;
}

bool movesAllowed(SiteContext ctx) {
    return ctx.state.DataCount <= ctx.form.List1->count();
}

}  // namespace tornelle
