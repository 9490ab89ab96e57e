// The settings file init.ini.
#pragma once

#include <vector>

#include "core/app_state.h"
#include "core/ports.h"
#include "core/text_file.h"

namespace tornelle {

// What init.ini keeps of the main window's controls.
struct WindowSettings {
    Text filterText;                // the filter box
    std::vector<Text> diceEntries;  // the dice list
};

// What a start reads: the window's settings, and why init.ini, which is
// there, could not be read (None when it was read or is missing).
struct SettingsLoad : WindowSettings {
    FileFailure unreadable = FileFailure::None;
};

// Reads AppDir + "init.ini": DicName, BackupMonth, DirtyMode, MemoText and
// GenSetup rows 1..4 into the state; gives the saved filter text and dice
// list. A missing file gives the first-run defaults. So does one that is
// there but cannot be read, with SettingsUnreadable set and no backup
// month (the monthly backup is due).
SettingsLoad Ini_Load(AppState& state, Clock& clock);

struct IniSaveResult {
    TextWriteStatus status = TextWriteStatus::Ok;
    // True when a character that CP932 cannot hold was written as '?'.
    bool replacedCharacters = false;
    // The write failed, but the file already holds exactly these settings
    // (a folder that takes no writes, a run that changed nothing): nothing
    // is lost.
    bool alreadyThere = false;
    // Not written: init.ini could not be read at start. alreadyThere then
    // tells that this run changed none of the settings it showed.
    bool refused = false;
    // An init.ini read as UTF-8 was kept as this copy before the save
    // wrote it in CP932; or it could not be kept, and nothing was written.
    Text utf8Original;
    bool utf8OriginalNotKept = false;
};

// The text of init.ini for the settings, with `backupMonth` and `memo` for
// the state's.
Text settingsText(const AppState& state, const WindowSettings& window, TextView backupMonth,
                  TextView memo);

// The memo to write over a file that someone else (the other machine of a
// synced folder) wrote since this run read it: `ours` is this run's, `base`
// the one the file held when this run read or wrote it, `theirs` the one it
// holds now. A memo changed on one side only is taken; one changed on both
// keeps both, theirs after ours under a line that names it. Stored forms.
Text keptMemo(const Text& ours, const Text& base, const Text& theirs);

// Replaces AppDir + "init.ini" with the settings, the filter text and the
// dice entries that give a positive number; never a file that could not
// be read at start. When someone else wrote the file since this run read it
// (the other machine of a synced folder), a memo changed there is kept:
// taken as it is when this run left its own as read, else appended under a
// line that names it; MemoText then holds what was written. Its reads and
// its write take `faults`.
IniSaveResult Ini_Save(AppState& state, const WindowSettings& window,
                       FileFaults& faults = noFileFaults());

// The first-run defaults of the generator settings (rows 1 to 4; any other
// row gives an empty row) and the memo, in stored form.
GenSetupRow defaultGenSetupRow(int row);
extern const TextView DefaultMemoText;

// The form of BackupMonth: the year as four digits, then the month as two.
Text yearMonthText(const Date& date);

}  // namespace tornelle
