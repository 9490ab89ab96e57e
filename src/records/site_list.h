// Filtering and reordering the site list.
#pragma once

#include "records/site_controls.h"

namespace tornelle {

// Empty `filter`: full rebuild (rows 0..DataCount); otherwise the rows whose
// Site holds the filter, letter case aside (with Check1 ticked, also those
// whose ID, Pass or Name does). Callers pass the filter box's text.
void ListRef(SiteContext ctx, const Text& filter);

// After another machine's records were merged into the table: the list
// rebuilt in full, with the entry of the site that was selected selected
// again where it is still there.
void showMergedTable(SiteContext ctx);

// ListMOV's directions (vec) and who asks (mde): after a move from the
// toolbar the moved entry stays selected, after one from the keys the
// selection stays at its position.
enum MoveDirection : int { MoveUp, MoveDown };
enum MoveAsker : int { FromToolbar, FromKeys };

// Moves the entry at list position `ind` one place up or down, in the table
// and the list.
void ListMOV(SiteContext ctx, int ind, MoveDirection vec, MoveAsker mde);

// Moves are allowed exactly when DataCount is not greater than the number of
// list entries.
bool movesAllowed(SiteContext ctx);

}  // namespace tornelle
