// The font of the program's windows, and the scale they are drawn at. Their
// rows are drawn in twips for a 12-pixel font of tight line height, so the
// windows keep one font of their own: Noto Sans CJK JP, which holds Latin and
// Japanese alike (so the language does not change the fallback font), at a
// pixel size whose glyphs fit the 17-pixel rows with their frames whole; on
// Windows, its own Japanese interface fonts at their usual 12 pixels. A
// desktop font larger than 9 point scales the windows and their font as a
// whole (app/window_scale.h), as far as the main window still fits the
// screen; a font DPI or a scale factor scales them through the screen. Message boxes keep the
// desktop's font, as they size themselves to their text.
#pragma once

#include <QFont>

#include "app/window_scale.h"

namespace tornelle {

// From the application's font, as the desktop's platform theme set it,
// and the primary screen's available area.
WindowScale desktopScale();

QFont windowFont(const WindowScale& scale);

}  // namespace tornelle
