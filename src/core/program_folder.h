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

struct AppFolderChoice {
    Text folder;  // AppDir, without a final separator
    FolderRefusal refusal = FolderRefusal::None;
    Text detail;  // what the refusal names besides the folder
};

// Where the program keeps its files (AppDir). A portable copy keeps them
// beside itself when the user may write there. An installed copy, and a
// portable one in a folder the user may not write, use the user's data
// folder: $XDG_DATA_HOME/Tornelle, by default ~/.local/share/Tornelle
// (%LOCALAPPDATA%\Tornelle on Windows), made 0700 with any missing folder on
// the way. Links the user made on that way are followed. A portable copy
// that has no data folder either stays with its own folder, whose failures
// the file operations then report as usual. The folder chosen is then
// checked (folderRefusal); a refusal says the program must not use it.
AppFolderChoice chooseAppFolder(const Text& programFolder);

}  // namespace tornelle
