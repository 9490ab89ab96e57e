#include "ui/toolbar_images.h"

#include <QBitmap>
#include <QColor>
#include <QPixmap>

// Resources of a static library are linked in only when named.
static void initTornelleResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace tornelle {
namespace {

// The image list's mask colour: silver grey is drawn transparent.
const QColor MaskColour(192, 192, 192);

QIcon maskedIcon(const QString& path) {
    initTornelleResources();
    QPixmap pixmap(path);
    if (pixmap.isNull()) return QIcon();
    pixmap.setMask(pixmap.createMaskFromColor(MaskColour, Qt::MaskInColor));
    return QIcon(pixmap);
}

}  // namespace

QIcon toolbarImage(int number) {
    if (number < 1 || number > ToolbarImageCount) return QIcon();
    return maskedIcon(QStringLiteral(":/images/%1.xpm").arg(number));
}

QIcon tornelleIcon() {
    return maskedIcon(QStringLiteral(":/images/tornelle.xpm"));
}

}  // namespace tornelle
