// The record table's row model: rows 0..DataCount-1 in use, row DataCount
// the trailing slot, every scan over rows 0..DataCount inclusive.
#pragma once

#include <array>
#include <optional>

#include "core/app_state.h"

namespace tornelle {

inline constexpr TextView RemovedMark = u"---Removed---";

// The captions of the nine fields, as their labels show them.
inline constexpr std::array<TextView, FieldCount> FieldCaptions = {
    u"Site", u"ID", u"Pass", u"Name", u"Etc", u"Birth", u"Add", u"Num", u"Memo"};

// A cell's text; a cell with no value counts as the empty text.
const Text& cellOf(const AppState& state, int row, Field field);
const Text& siteOf(const AppState& state, int row);

// "(ID=... / PASS=... / NAME=...)" of a row, as the registration and the
// removal show it.
Text loginDetail(const AppState& state, int row);

// The last row among 0..DataCount whose Site equals `site` exactly; -1 when
// none does.
int findSiteRow(const AppState& state, TextView site);

// data.dat is CP932: a field that holds a character CP932 cannot store
// would come back different, so such a field is never stored.
std::optional<int> firstUnstorableField(const std::array<Text, FieldCount>& fields);
// The characters of `text` that CP932 cannot hold, each once between 「」
// in the order they appear (the first ten, then "…"); one that shows
// nothing by itself as its code, 「U+200B」.
Text unstorableCharacters(TextView text);
// The refusal naming the field by its caption and, on a second line, the
// characters of its value that cannot be stored.
Text unstorableFieldMessage(int field, TextView value);

}  // namespace tornelle
