// The toolbar's image list and the window icon, drawn as XPM files kept in
// the program's resources.
#pragma once

#include <QIcon>

namespace tornelle {

inline constexpr int ToolbarImageCount = 10;

// Image 1 to 10 (16 x 16), its silver-grey pixels transparent; an empty
// icon for any other number.
QIcon toolbarImage(int number);

QIcon tornelleIcon();

}  // namespace tornelle
