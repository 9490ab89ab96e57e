#include "ui/toolbar_images.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "ui/png_image.h"

// Resources of a static library are linked in only when named.
static void initTornelleResources() {
    static const bool done = [] {
#ifdef TORNELLE_SVG_IMAGES
        Q_INIT_RESOURCE(resources);
#endif
        Q_INIT_RESOURCE(prerendered_icons);
        return true;
    }();
    (void)done;
}

namespace tornelle {
namespace {

// Each image is drawn as SVG, so it stays sharp at any scale; each shape has
// a dark outline over light fills, so it shows on light and dark palettes
// alike. The sizes the window paints were rendered from the same SVG when
// building: they need neither Qt Svg nor its icon engine at start. Any
// other size is drawn from the SVG, as the SVG engine would; where the
// program has no SVG (Windows, where every scale is rendered), from the
// nearest rendered size.
class PrerenderedIconEngine final : public QIconEngine {
  public:
    PrerenderedIconEngine(QString name, std::initializer_list<int> sizes)
        : name_(std::move(name)), sizes_(sizes) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (size.width() != size.height() || !sizes_.contains(size.width()))
            return otherSize(size, mode, state);
        QPixmap& normal = rendered_[size.width()];
        if (normal.isNull()) {
            normal = pngPixmap(
                QStringLiteral(":/prerendered/%1x%1/apps/%2.png").arg(size.width()).arg(name_));
        }
        if (mode == QIcon::Normal || mode == QIcon::Active || normal.isNull()) return normal;
        // What the SVG engine does for the other modes.
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap image = pixmap(rect.size() * scale, mode, state);
        image.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, image);
    }

    QIconEngine* clone() const override { return new PrerenderedIconEngine(*this); }
    QString key() const override { return QStringLiteral("prerendered"); }

  private:
    PrerenderedIconEngine(const PrerenderedIconEngine& other)
        : QIconEngine(other),
          name_(other.name_),
          sizes_(other.sizes_),
          rendered_(other.rendered_) {}

#ifdef TORNELLE_SVG_IMAGES
    QPixmap otherSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
        if (svg_.isNull()) svg_ = QIcon(QStringLiteral(":/icons/%1.svg").arg(name_));
        return svg_.pixmap(size, mode, state);
    }
#else
    // The smallest rendered size that covers the wanted one, else the largest.
    QPixmap otherSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
        const int wanted = std::max(size.width(), size.height());
        int nearest = sizes_.back();
        for (int rendered : sizes_) {
            if (rendered >= wanted) {
                nearest = rendered;
                break;
            }
        }
        return pixmap(QSize(nearest, nearest), mode, state)
            .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
#endif

    QString name_;
    QList<int> sizes_;                 // rising
    std::map<int, QPixmap> rendered_;  // by size, in the normal mode
#ifdef TORNELLE_SVG_IMAGES
    QIcon svg_;  // read at the first other size
#endif
};

QIcon prerenderedIcon(const QString& name, std::initializer_list<int> sizes) {
    initTornelleResources();
    return QIcon(new PrerenderedIconEngine(name, sizes));
}

}  // namespace

QIcon toolbarImage(int number) {
    if (number < 1 || number > ToolbarImageCount) return QIcon();
    return prerenderedIcon(QString::number(number), {TORNELLE_TOOLBAR_IMAGE_SIZES});
}

int toolbarImageSize(const WindowScale& scale) {
    return 4 * static_cast<int>(std::lround(4 * scale.factor));
}

QIcon tornelleIcon() {
    // The desktop's icon theme holds the installed copy; the built-in
    // drawing serves a portable copy. Without sizes of its own, a window's
    // icon is sent to X in these four.
    return QIcon::fromTheme(
        QStringLiteral("org.tornelle.Tornelle"),
        prerenderedIcon(QStringLiteral("tornelle"), {TORNELLE_WINDOW_ICON_SIZES}));
}

}  // namespace tornelle
