// What the user is told when the program has no folder it may keep the
// records in, before any window opens.
#pragma once

#include "core/program_folder.h"

namespace tornelle {

// One message naming the folder and why it cannot be used; empty when the
// choice has no refusal.
Text appFolderMessage(const AppFolderChoice& choice);

// One message naming the data folder a portable copy keeps its files in
// instead of its own folder, and why; empty when there is nothing to tell.
Text appFolderNote(const AppFolderChoice& choice, const Text& programFolder);

}  // namespace tornelle
