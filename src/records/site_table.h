// The record table's row model: rows 0..DataCount-1 in use, row DataCount
// the trailing slot, every scan over rows 0..DataCount inclusive.
#pragma once

#include "core/app_state.h"

namespace tornelle {

inline constexpr TextView RemovedMark = u"---Removed---";

const Text& siteOf(const AppState& state, int row);

// The last row among 0..DataCount whose Site equals `site` exactly; -1 when
// none does.
int findSiteRow(const AppState& state, TextView site);

}  // namespace tornelle
