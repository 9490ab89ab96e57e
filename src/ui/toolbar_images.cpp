#include "ui/toolbar_images.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <cmath>
#include <map>
#include <utility>

#include "ui/png_image.h"

// Resources of a static library are linked in only when named.
static void initTornelleResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        Q_INIT_RESOURCE(prerendered_icons);
        return true;
    }();
    (void)done;
}

namespace tornelle {
namespace {

// Each image is drawn as SVG, so it stays sharp at any scale; each shape has
// a dark outline over light fills, so it shows on light and dark palettes
// alike. The sizes the window paints at scale 1 and 2 were rendered from
// the same SVG when building: they need neither Qt Svg nor its icon engine
// at start. Any other size is drawn from the SVG, as the SVG engine would.
class PrerenderedIconEngine final : public QIconEngine {
  public:
    PrerenderedIconEngine(QString name, std::initializer_list<int> sizes)
        : name_(std::move(name)), sizes_(sizes) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (size.width() != size.height() || !sizes_.contains(size.width()))
            return svg().pixmap(size, mode, state);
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

    const QIcon& svg() {
        if (svg_.isNull()) svg_ = QIcon(QStringLiteral(":/icons/%1.svg").arg(name_));
        return svg_;
    }

    QString name_;
    QList<int> sizes_;
    std::map<int, QPixmap> rendered_;  // by size, in the normal mode
    QIcon svg_;                        // read at the first other size
};

QIcon prerenderedIcon(const QString& name, std::initializer_list<int> sizes) {
    initTornelleResources();
    return QIcon(new PrerenderedIconEngine(name, sizes));
}

}  // namespace

QIcon toolbarImage(int number) {
    if (number < 1 || number > ToolbarImageCount) return QIcon();
    return prerenderedIcon(QString::number(number), {16, 32});
}

int toolbarImageSize(const WindowScale& scale) {
    return 4 * static_cast<int>(std::lround(4 * scale.factor));
}

QIcon tornelleIcon() {
    // The desktop's icon theme holds the installed copy; the built-in
    // drawing serves a portable copy. Without sizes of its own, a window's
    // icon is sent to X in these four.
    return QIcon::fromTheme(QStringLiteral("org.tornelle.Tornelle"),
                            prerenderedIcon(QStringLiteral("tornelle"), {16, 32, 64, 128}));
}

}  // namespace tornelle
