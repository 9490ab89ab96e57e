// The font of the program's windows. Their rows are drawn in twips for a
// 12-pixel font of tight line height, so the windows keep one font of their
// own rather than the desktop's: Noto Sans CJK JP, which holds Latin and
// Japanese alike (so the language does not change the fallback font), at a
// pixel size whose glyphs fit the 17-pixel rows with their frames whole; on
// Windows, its own Japanese interface fonts at their usual 12 pixels. A
// larger desktop font or a font DPI leaves the windows as drawn; a scale
// factor scales them whole. Message boxes keep the desktop's font, as they
// size themselves to their text.
#pragma once

#include <QFont>

namespace tornelle {

QFont windowFont();

}  // namespace tornelle
