#include "ui/toolbar_images.h"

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

// Drawn as SVG, so the images stay sharp at any scale; each shape has a dark
// outline over light fills, so it shows on light and dark palettes alike.
QIcon svgIcon(const QString& path) {
    initTornelleResources();
    return QIcon(path);
}

}  // namespace

QIcon toolbarImage(int number) {
    if (number < 1 || number > ToolbarImageCount) return QIcon();
    return svgIcon(QStringLiteral(":/icons/%1.svg").arg(number));
}

QIcon tornelleIcon() {
    // The desktop's icon theme holds the installed copy; the built-in
    // drawing serves a portable copy.
    return QIcon::fromTheme(QStringLiteral("org.tornelle.Tornelle"),
                            svgIcon(QStringLiteral(":/icons/tornelle.svg")));
}

}  // namespace tornelle
