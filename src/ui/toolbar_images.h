// The toolbar's image list and the window icon, drawn as SVG files kept in
// the program's resources.
#pragma once

#include <QIcon>

namespace tornelle {

inline constexpr int ToolbarImageCount = 10;

// Image 1 to 10 (drawn on 16 x 16, transparent around the shape); an empty
// icon for any other number.
QIcon toolbarImage(int number);

QIcon tornelleIcon();

}  // namespace tornelle
