#include "records/site_table.h"

#include "core/cp932.h"

namespace tornelle {

const Text& cellOf(const AppState& state, int row, Field field) {
    return cellText(state.SiteData[static_cast<std::size_t>(row)].field[field]);
}

const Text& siteOf(const AppState& state, int row) {
    return cellOf(state, row, Site);
}

Text loginDetail(const AppState& state, int row) {
    return u"(ID=" + cellOf(state, row, ID) + u" / PASS=" + cellOf(state, row, Pass) + u" / NAME=" +
           cellOf(state, row, Name) + u")";
}

int findSiteRow(const AppState& state, TextView site) {
    int found = -1;
    for (int row = 0; row <= state.DataCount; ++row) {
        if (siteOf(state, row) == site) found = row;
    }
    return found;
}

std::optional<int> firstUnstorableField(const std::array<Text, FieldCount>& fields) {
    for (int i = 0; i < FieldCount; ++i) {
        if (firstUnencodable(fields[static_cast<std::size_t>(i)])) return i;
    }
    return std::nullopt;
}

Text unstorableFieldMessage(int field) {
    return Text(FieldCaptions[static_cast<std::size_t>(field)]) +
           u"に保存できない文字が含まれています。";
}

}  // namespace tornelle
