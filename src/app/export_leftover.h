// Where a CSV export is being written, kept in the data folder while it
// runs. On a file system that gives no unnamed files (FAT, exFAT, some
// network ones) the export writes a named temporary file beside the chosen
// one; a run killed before the rename leaves that plaintext copy there, out
// of reach of the clean-up of the data folder. The next start removes it.
#pragma once

#include "core/app_state.h"

namespace tornelle {

// The hidden file in AppDir that names the export's folder while it runs.
inline constexpr TextView ExportNoteName = u".tornelle-export";

// Before an export to `path`: notes its folder (an export that cannot be
// noted still runs).
void noteExportFolder(const AppState& state, const Text& path);
// After it, whatever became of it: the note goes. A note left (the export
// killed, its removal failed) names only a folder, and goes at the next
// start.
void forgetExportFolder(const AppState& state);

// At start, before any export: removes the temporary files of CSV exports
// (names ending in ".csv") that a killed export left in the noted folder,
// then the note.
void removeLeftoverOfKilledExport(const AppState& state);

}  // namespace tornelle
