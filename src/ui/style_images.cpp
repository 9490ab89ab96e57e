#include "ui/style_images.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStringBuilder>
#include <QWidget>

#include "ui/field_edges.h"
#include "ui/png_image.h"

namespace tornelle {
namespace {

const QString StyleImages = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

// The extension arrows in the sizes the style gives them, for a window laid
// out left to right; the other direction is left to the style.
class ReadyImagesStyle final : public QProxyStyle {
  public:
    explicit ReadyImagesStyle(QStyle* style) : QProxyStyle(style) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        const bool leftToRight = widget ? widget->isLeftToRight() : QApplication::isLeftToRight();
        if (leftToRight && icon == SP_ToolBarHorizontalExtensionButton)
            return arrows(QStringLiteral("toolbar-ext-h-"), {8, 16, 32});
        if (icon == SP_ToolBarVerticalExtensionButton)
            return arrows(QStringLiteral("toolbar-ext-v-"), {5, 10, 20});
        return QProxyStyle::standardIcon(icon, option, widget);
    }

  private:
    static QIcon arrows(const QString& stem, std::initializer_list<int> sizes) {
        QIcon icon;
        for (int size : sizes)
            icon.addPixmap(pngPixmap(StyleImages % stem % QString::number(size) % u".png"));
        return icon;
    }
};

// The key under which QPixmap(fileName) finds a file's pixmap in the cache:
// the path, then the time and size of the file and the pixmap type, each as
// the bytes of its number, low half-byte first. It is Qt's own rule (Qt 6.4,
// qpixmap.cpp), not a promise: a Qt that builds it otherwise misses the seed,
// opens the image plugins for the frame, and the process test
// StartupOrder.TheWindowsPicturesOpenNoImagePlugin fails. Then follow that
// Qt's rule here, or draw PE_FrameGroupBox in ReadyImagesStyle from
// pngPixmap() and drop the seed.
template <typename Number>
QString bytesOf(Number value) {
    QString out;
    const auto* byte = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i, ++byte) {
        out += QChar(u"0123456789abcdef"[*byte & 0xf]);
        out += QChar(u"0123456789abcdef"[*byte >> 4]);
    }
    return out;
}

void seedPixmapCache(const QString& fileName) {
    const QFileInfo info(fileName);
    constexpr unsigned PixmapType = 0;
    const QString key = QStringLiteral("qt_pixmap") % info.absoluteFilePath() %
                        bytesOf(static_cast<unsigned>(info.lastModified().toSecsSinceEpoch())) %
                        bytesOf(static_cast<quint64>(info.size())) % bytesOf(PixmapType);
    QPixmapCache::insert(key, pngPixmap(fileName));
}

}  // namespace

void useReadyStyleImages() {
    static const bool done = [] {
        // Another style (a desktop's own) has pictures of its own.
        QStyle* style = QApplication::style();
        if (style->name() != u"fusion") return false;
        // Each takes the style it wraps over; the edges outside, where the
        // widgets draw them, the images inside, where Fusion asks for them.
        QApplication::setStyle(new FieldEdgeStyle(new ReadyImagesStyle(style)));
        seedPixmapCache(StyleImages % u"fusion_groupbox.png");
        return true;
    }();
    (void)done;
}

}  // namespace tornelle
