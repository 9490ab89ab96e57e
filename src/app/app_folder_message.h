// What the user is told when the program has no folder it may keep the
// records in, before any window opens.
#pragma once

#include "core/program_folder.h"

namespace tornelle {

// One message naming the folder and why it cannot be used; empty when the
// choice has no refusal.
Text appFolderMessage(const AppFolderChoice& choice);

}  // namespace tornelle
