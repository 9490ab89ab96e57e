// Copies kept beside data.dat for the user: someone else's version found in
// its place, and the table when a save could not put it into the file.
#pragma once

#include <optional>
#include <string_view>

#include "core/app_state.h"
#include "core/ports.h"

namespace tornelle {

// Writes the bytes to a new owner-only file "data.dat.<kind>-YYYYMMDD-hhmmss"
// (the clock's local time), or that name followed by "-2", "-3", ... when it
// is taken: nothing that exists is ever replaced. Gives the path used.
// While the files are sealed the copy is "data.enc.<kind>-…" and holds the
// plain bytes sealed, unless `sealedAlready` (a sealed file that did not
// open with this run's key, kept as it is).
std::optional<Text> keepBesideDataFile(const AppState& state, Clock& clock, TextView kind,
                                       std::string_view bytes, FileFaults& faults,
                                       bool sealedAlready = false);

}  // namespace tornelle
