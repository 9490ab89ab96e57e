#pragma once

#include "core/folder_guard.h"
#include "core/text.h"

namespace tornelle {

inline constexpr char16_t PathSeparator = u'/';

// The folder that holds the running program file, without a final separator.
Text programFolder();

// The folder text ending with exactly one path separator.
Text withTrailingSeparator(const Text& folder);

// Whether the install rules placed this copy: their marker
// (installedMarkerPath) lies beside it.
bool isInstalledCopy(const Text& programFolder);

// Why a portable copy keeps its files in the user's data folder, which the
// user is told before the window opens.
enum class FolderNote {
    None,
    FirstFallback,  // its own folder takes no writes, and the data folder holds
                    // nothing of the program's yet
    KeptFallback,   // its own folder holds no data.dat, the data folder does
};

struct AppFolderChoice {
    Text folder;  // AppDir, without a final separator
    FolderRefusal refusal = FolderRefusal::None;
    Text detail;  // what the refusal names besides the folder
    FolderNote note = FolderNote::None;
};

// Where the program keeps its files (AppDir). A portable copy keeps them
// beside itself when the user may write there. An installed copy, and a
// portable one in a folder the user may not write, use the user's data
// folder: $XDG_DATA_HOME/Tornelle, by default ~/.local/share/Tornelle
// (%LOCALAPPDATA%\Tornelle on Windows), made 0700 with any missing folder on
// the way. Links the user made on that way are followed. A portable copy
// goes on using the data folder while the data.dat it keeps there is the
// only one (its own folder took no writes once, and takes them again), so
// the records do not seem gone; it keeps its files beside itself again once
// the user has moved them there. A portable copy that has no data folder
// either stays with its own folder, whose failures the file operations then
// report as usual. The folder chosen is then checked (folderRefusal); a
// refusal says the program must not use it.
AppFolderChoice chooseAppFolder(const Text& programFolder);

}  // namespace tornelle
