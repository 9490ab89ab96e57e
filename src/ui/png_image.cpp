/*
 * Decodes with the format fixed to PNG; a failed read yields a null pixmap.
 */
#include "ui/png_image.h"

#include <QImageReader>

namespace tornelle {

QPixmap pngPixmap(const QString& fileName) {
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace tornelle
