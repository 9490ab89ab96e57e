#pragma once

#include "core/text.h"

namespace tornelle {

inline constexpr char16_t PathSeparator = u'/';

// The folder that holds the running program file, without a final separator.
Text programFolder();

// The folder text ending with exactly one path separator.
Text withTrailingSeparator(const Text& folder);

// Where the program keeps its files (AppDir, without a final separator): the
// program's own folder when the user may write there (a portable copy), else
// $XDG_DATA_HOME/Tornelle, by default ~/.local/share/Tornelle, created 0700
// with any missing folder on the way. When neither can be had, the program's
// folder, whose failures the file operations then report as usual.
Text appFolder(const Text& programFolder);

}  // namespace tornelle
