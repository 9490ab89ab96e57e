// The names sync engines give the version of a file they could not carry
// because both machines had changed it, and the name this program gave
// someone else's version found in place of data.dat.
#pragma once

#include "core/text.h"

namespace tornelle {

// Whether `name` (a file name without folder) is such a copy of the file
// named `dataFileName` ("data.dat"):
//   data.sync-conflict-20261231-170203-ABCDEFG.dat
//   data (Taro's conflicted copy 2026-12-31).dat, data (Taro の競合コピー ...).dat
//   data (conflicted copy 2026-12-31 170203).dat
//   data-LAPTOP.dat
//   data.dat.conflict-20261231-170203, data.dat.conflict-20261231-170203-2
bool isConflictCopyName(TextView name, TextView dataFileName);

}  // namespace tornelle
