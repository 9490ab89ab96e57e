// Start-up and shut-down, in their fixed order.
#pragma once

#include <vector>

#include "app/form1_controls.h"
#include "core/settings.h"

namespace tornelle {

// Why a start stopped before the window showed.
enum class StartStop {
    None,
    FolderTaken,  // another copy runs on the folder, or its lock cannot be used
    Ended,        // the passphrase was not given: the program ends, nothing written
};
struct StartResult {
    StartStop stop = StartStop::None;
    explicit operator bool() const { return stop == StartStop::None; }
};

// `programFolder` is the folder of the program file (without a final
// separator); the ui passes core's programFolder(), tests a temporary folder.
// Stops, with nothing read or written, when another copy of the program
// runs on AppDir, or when the folder's files are sealed and the passphrase
// is not given. The address list itself is read by Form_Shown.
// `folderNote` (where the files are kept, when not beside the program) is
// told once the folder is this copy's, before anything is read: a second
// copy, which only brings the first to the front, says nothing.
StartResult Init_Path(Context& ctx, const Text& programFolder, TextView folderNote = {});

// The main window's load event, before the window is first shown: what
// its first frame shows. Stops at once when Init_Path does.
StartResult Form_Load(Context& ctx, const Text& programFolder, TextView folderNote = {});

// The rest of start-up, run just after the window's first paint and before
// any input reaches it: the clean-up of killed saves, the address list, the
// monthly backup (whose messages appear over the window) and the strength
// notes.
void Form_Shown(Context& ctx);

// The memo panel's text into MemoText, in its stored form.
void Store_Memo(Context& ctx);

// The memo panel's text into MemoText, then the settings into init.ini;
// while sealed the memo goes to memo.enc and init.ini keeps an empty
// MemoText. A memo that reached no file is added to `lost`.
IniSaveResult Save_MemoAndSettings(Context& ctx, std::vector<Text>& lost);

// The main window's unload event: saves a pending reorder, the memo and
// the settings. When changes reached no file, one question names them and
// the closing goes ahead only on Yes: false, and the window stays open (the
// next close runs this again). Without `mayAsk` (an ending signal, the end
// of the session, a lost display) nothing is asked: what was lost is told
// and the closing goes ahead.
bool Form_Unload(Context& ctx, bool mayAsk = true);

}  // namespace tornelle
