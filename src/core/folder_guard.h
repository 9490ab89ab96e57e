// What makes a folder fit to hold the records, as each system tells it:
// whether the install rules placed this copy, and who else could read or
// plant files in a folder.
#pragma once

#include "core/text.h"

namespace tornelle {

// Why a folder cannot hold the program's files.
enum class FolderRefusal {
    None,
    NoDataFolder,        // the environment names no folder for the user's data
    CannotCreate,        // a folder on the way could not be made (the detail names it)
    NotAFolderOnTheWay,  // something else has the name of a folder on the way (named too)
    NotAFolder,          // something else has the name
    LinkOfAnotherUser,   // a symbolic link that someone else made: the folder, or data.dat
                         // or init.ini in it (then the detail names that file)
    OwnedByAnotherUser,  // a folder that someone else owns, or data.dat, init.ini, Dic or
                         // yubin.dat in it (then the detail names that one)
    OpenToOthers,        // a folder every user may write in, or another user by its ACL
    OpenToGroup,         // a folder its group (or a group its ACL names) may write in, and
                         // that group holds another user (the detail names the group)
};

// The file the install rules place so that an installed copy can tell it
// is one: <program folder>/../share/tornelle/installed on POSIX,
// <program folder>/tornelle.installed on Windows.
Text installedMarkerPath(const Text& programFolder);

// Whether the folder (a symbolic link the user made is followed) may hold
// the records: it and the program's files in it are this user's, and no
// other user may write in it, by its modes or its ACL. On a
// file system without modes (FAT, exFAT, NTFS on Linux) and on Windows only
// its being a folder is checked. `detail` receives the group's name for
// OpenToGroup, the file's path for a link in the folder.
FolderRefusal folderRefusal(const Text& folder, Text& detail);

}  // namespace tornelle
