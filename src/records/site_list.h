// Filtering and reordering the site list.
#pragma once

#include "core/context.h"

namespace tornelle {

// Empty `swd`: full rebuild (rows 0..DataCount); otherwise the rows matching
// the filter box's text.
void ListRef(Context& ctx, const Text& swd);

// Moves the entry at list position `ind` one place up (vec 0) or down
// (vec 1), in the table and the list; mde is u'B' (toolbar) or u'K' (keys).
void ListMOV(Context& ctx, int ind, int vec, char16_t mde);

// Moves are allowed exactly when DataCount is not greater than the number of
// list entries.
bool movesAllowed(const Context& ctx);

}  // namespace tornelle
