// Merging another machine's version of data.dat into this run's table, by
// Site: what one side changed since the version both started from (the
// base) is taken, and where both changed one site both records stay.
#pragma once

#include <vector>

#include "records/record_table.h"

namespace tornelle {

struct TableMerge {
    RecordTable table;
    // The sites both sides changed in different ways, by this run's name;
    // the other side's record stands under a name of its own beside each.
    std::vector<Text> bothChanged;
};

// The three-way merge. Per site (a site named twice counts by its place
// among the records of its name):
// - changed, added or removed on one side only: that side's version;
// - removed on one side and changed on the other: the changed record;
// - changed on both sides alike: that record;
// - changed on both in different ways (added on both included): this
//   run's record under its name, and right after it the other side's as
//   "site (他の端末 <otherTime>)", or "site (他の端末 <otherTime> 2)" ...
//   when that name is taken.
// Order: this run's, with the other side's records that this run does not
// hold placed after the record that comes before them there, at the top
// when none does. When one side left the base as it was, the result is
// exactly the other side.
// With an empty base this is the two-way merge: every site of either side
// stays.
TableMerge mergeTables(const RecordTable& base, const RecordTable& ours, const RecordTable& theirs,
                       TextView otherTime);

}  // namespace tornelle
