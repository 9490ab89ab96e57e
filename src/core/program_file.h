// Where the running program file lies, and where the user's programs keep
// their data, as the operating system tells them.
#pragma once

#include <optional>

#include "core/text.h"

namespace tornelle {

// The full path of the running program file, with PathSeparator between its
// folders; no value when the system cannot tell.
std::optional<Text> programFilePath();

// The folder in which programs keep the user's data: $XDG_DATA_HOME, by
// default ~/.local/share, on POSIX; %LOCALAPPDATA% on Windows. No value when
// the environment names no absolute folder.
std::optional<Text> userDataFolder();

}  // namespace tornelle
