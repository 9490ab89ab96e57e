// Start-up and shut-down, in their fixed order.
#pragma once

#include "app/form1_controls.h"

namespace tornelle {

// `programFolder` is the folder of the program file (without a final
// separator); the ui passes core's programFolder(), tests a temporary folder.
// False, with nothing read or written, when another copy of the program
// runs on AppDir. The address list itself is read by Form_Shown.
// `folderNote` (where the files are kept, when not beside the program) is
// told once the folder is this copy's, before anything is read: a second
// copy, which only brings the first to the front, says nothing.
bool Init_Path(Context& ctx, const Text& programFolder, TextView folderNote = {});

// The main window's load event, before the window is first shown: what
// its first frame shows. False when another copy runs on the folder: the
// load then stops at once.
bool Form_Load(Context& ctx, const Text& programFolder, TextView folderNote = {});

// The rest of start-up, run just after the window's first paint and before
// any input reaches it: the clean-up of killed saves, the address list, the
// monthly backup (whose messages appear over the window) and the strength
// notes.
void Form_Shown(Context& ctx);

// The main window's unload event: saves a pending reorder, the memo and
// the settings. When changes reached no file, one question names them and
// the closing goes ahead only on Yes: false, and the window stays open (the
// next close runs this again). Without `mayAsk` (an ending signal, the end
// of the session, a lost display) nothing is asked: what was lost is told
// and the closing goes ahead.
bool Form_Unload(Context& ctx, bool mayAsk = true);

}  // namespace tornelle
