// The few images that Qt's style paints in the main window, read as PNG by
// name: left to itself, Qt would open every image plugin it has to find out
// what they are.
#pragma once

namespace tornelle {

// Once per process, before the first window, when the style is Qt's Fusion:
// gives it its toolbar extension arrows and seeds the pixmap cache with the
// group-box frame that it looks up there. The pictures are Qt's own files,
// unchanged. The same style draws the boxes' edges to stand out from the
// window (ui/field_edges.h).
void useReadyStyleImages();

}  // namespace tornelle
