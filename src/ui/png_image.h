// PNG files read as PNG: an image read without naming its format makes Qt
// load every image plugin to ask each whether the file is theirs.
#pragma once

#include <QPixmap>
#include <QString>

namespace tornelle {

// The file's picture, or a null pixmap when it is not a readable PNG.
QPixmap pngPixmap(const QString& fileName);

}  // namespace tornelle
