// What another machine puts into the folder while the window is open, when
// a sync engine shares the folder: its version of data.dat, and the copies
// the engine leaves when both machines saved before it could carry either
// (conflict_names.h).
#pragma once

#include "records/site_controls.h"

namespace tornelle {

// When someone else changed data.dat and it is a record file: merges it
// into the table (outside_merge.h), shows the new table in the list and,
// when the table now holds what that version lacks, saves it at once. A
// version that is no record file is left for the next save, which keeps it
// beside data.dat; the program's own saves change nothing here.
void takeInChangedDataFile(SiteContext ctx);

// Asks, for each such copy in AppDir not offered yet in this run, whether
// to take it in. Yes merges it into the table two-way (a site of either
// side is kept; a site in both with different records stays twice), saves
// the table and moves the copy into BK; No leaves it where it is. A copy
// that is no record file is not offered; one sealed under another
// passphrase is asked for it first (other_passphrase.h). Nothing is ever
// deleted unasked.
void offerConflictCopies(SiteContext ctx);

}  // namespace tornelle
