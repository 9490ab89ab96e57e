// Windows keeps no owner-only modes: a folder's rights are its ACL, which
// new files take on (the user's profile is the user's alone unless its
// owner shared it). Only that the name is a folder is checked.
#include "core/folder_guard.h"

#include <windows.h>

#include "core/win32/wide_path.h"

namespace tornelle {

Text installedMarkerPath(const Text& programFolder) {
    return programFolder + u"/tornelle.installed";
}

FolderRefusal folderRefusal(const Text& folder, Text&) {
    const DWORD attributes = ::GetFileAttributesW(widePath(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
               ? FolderRefusal::None
               : FolderRefusal::NotAFolder;
}

}  // namespace tornelle
