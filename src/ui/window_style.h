// The application's style, set once after the QApplication exists and
// before any window.
#pragma once

namespace tornelle {

// The windows' controls have fixed sizes (17-pixel rows), and their texts
// are placed for the Fusion style's frames and margins, the style the
// toolkit gives on Linux. Windows' native style keeps a push button's text
// 4 pixels inside on every side, 9 of a 17-pixel button: less room than a
// 12-pixel Japanese font's glyphs need. So Windows gets Fusion too, and the
// program looks and fits the same on both.
void useWindowStyle();

}  // namespace tornelle
