// A file's or a folder's path as a message shows it. The program works on
// paths with "/" everywhere; Windows' users expect "\", as Windows' own
// dialogs write them.
#pragma once

#include "core/text.h"

namespace tornelle {

// `path` with Windows' separators there, and a folder without the
// separator that ends it (a root keeps it: "/", "C:\").
Text shownPath(const Text& path);

}  // namespace tornelle
