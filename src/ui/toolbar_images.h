// The toolbar's image list and the window icon, drawn as SVG files kept in
// the program's resources.
#pragma once

#include <QIcon>

#include "app/window_scale.h"

namespace tornelle {

inline constexpr int ToolbarImageCount = 10;

// Image 1 to 10 (drawn on 16 x 16, transparent around the shape); an empty
// icon for any other number.
QIcon toolbarImage(int number);

QIcon tornelleIcon();

// The edge of the toolbar's images at the window's scale: 16 pixels at
// scale 1, in steps of a quarter of that, the steps in which sizes are
// rendered ahead; a size not rendered ahead is drawn from the SVG.
int toolbarImageSize(const WindowScale& scale);

}  // namespace tornelle
