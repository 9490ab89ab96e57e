// Renders the program icon's SVG at build time: into the PNG sizes of the
// hicolor icon theme, or into one Windows icon file holding every size.
// Usage: icon_render <icon.svg> <output folder> <name> <size>...
//          writes <output folder>/<size>x<size>/apps/<name>.png for each size;
//        icon_render --ico <icon.svg> <file.ico> <size>...
//          writes <file.ico> with one PNG image per size (at most 256).
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>

namespace {

QImage render(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    return image;
}

// The sizes from argv[first] on; an empty list when one is not a size.
QList<int> sizes(int argc, char* argv[], int first, int largest) {
    QList<int> result;
    for (int i = first; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > largest) return {};
        result.append(size);
    }
    return result;
}

bool writePngs(QSvgRenderer& svg, const QString& folder, const QString& name,
               const QList<int>& sizes) {
    for (int size : sizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!QDir().mkpath(dir) || !render(svg, size).save(file, "PNG")) {
            std::fprintf(stderr, "icon_render: cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

void appendLe16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void appendLe32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// An icon file: its directory, then each image as a PNG, as Windows reads
// them since Vista.
bool writeIco(QSvgRenderer& svg, const QString& file, const QList<int>& sizes) {
    QList<QByteArray> pngs;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!render(svg, size).save(&buffer, "PNG")) return false;
        pngs.append(png);
    }
    QByteArray out;
    appendLe16(out, 0);  // reserved
    appendLe16(out, 1);  // an icon, not a cursor
    appendLe16(out, static_cast<quint16>(sizes.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const char side = static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]);  // 0 means 256
        out.append(side).append(side).append('\0').append('\0');              // no palette
        appendLe16(out, 1);                                                   // colour planes
        appendLe16(out, 32);                                                  // bits per pixel
        appendLe32(out, static_cast<quint32>(pngs[i].size()));
        appendLe32(out, offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs) out.append(png);
    QFile ico(file);
    if (!ico.open(QIODevice::WriteOnly) || ico.write(out) != out.size()) {
        std::fprintf(stderr, "icon_render: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool ico = argc > 1 && QByteArray(argv[1]) == "--ico";
    const int first = 4;  // the sizes' place in both forms
    const QList<int> wanted = sizes(argc, argv, first, ico ? 256 : 4096);
    if (argc <= first || wanted.isEmpty()) {
        std::fprintf(stderr,
                     "usage: icon_render <icon.svg> <folder> <name> <size>...\n"
                     "       icon_render --ico <icon.svg> <file.ico> <size>...\n");
        return 2;
    }
    // Painting needs a GUI application, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char* source = argv[ico ? 2 : 1];
    QSvgRenderer svg(QString::fromLocal8Bit(source));
    if (!svg.isValid()) {
        std::fprintf(stderr, "icon_render: cannot read %s\n", source);
        return 1;
    }
    const bool written = ico ? writeIco(svg, QString::fromLocal8Bit(argv[3]), wanted)
                             : writePngs(svg, QString::fromLocal8Bit(argv[2]),
                                         QString::fromLocal8Bit(argv[3]), wanted);
    return written ? 0 : 1;
}
