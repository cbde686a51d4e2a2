/*
 * Finds and renders picture resources at device pixels. RenderPicture turns the logical size into
 * pixels and looks that pixel size up in QPixmapCache. On a miss it renders the picture. An SVG
 * comes from a prerendered raw ARGB32 resource when its bytes match exactly, and otherwise is
 * drawn with QSvgRenderer. A bitmap comes from its @2x file on high-density screens when that file
 * exists, scaled to the pixels. The returned pixmap carries the pixel ratio, so it paints at the
 * logical size.
 */
#include "app/window/Pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QSvgRenderer>
#include <cstring>

namespace {

bool IsSvg(const QString& resource)
{
    return resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

// ":/pictures/a.png" -> ":/pictures/a@2x.png"
QString HighDensityName(const QString& resource)
{
    const qsizetype dot = resource.lastIndexOf(u'.');
    return resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
}

// The picture as drawn at build time, if it was; else a null image.
QImage Prerendered(const QString& resource, const QSize& pixels)
{
    if (!resource.startsWith(QLatin1String(":/pictures/")))
        return {};
    const QResource prerendered(QStringLiteral(":/pictures/prerendered/") +
                                PrerenderedName(QFileInfo(resource).fileName(), pixels));
    const QByteArray bits = prerendered.isValid() ? prerendered.uncompressedData() : QByteArray();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // The raw data must fill the image exactly: 32x32 pixels need 32*32*4 = 4096 bytes. Any other
    // length, including an empty one for a missing resource, gives a null image, and the caller
    // then draws the SVG instead.
    if (bits.size() != image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), bits.constData(), std::size_t(bits.size()));
    return image;
}

QPixmap RenderSvg(const QString& resource, const QSize& pixels)
{
    QImage image = Prerendered(resource, pixels);
    if (image.isNull())
        image = DrawSvg(resource, pixels);
    return QPixmap::fromImage(std::move(image));
}

QPixmap LoadBitmap(const QString& resource, const QSize& pixels, qreal devicePixelRatio)
{
    const QString highDensity = HighDensityName(resource);
    QImageReader reader(devicePixelRatio > 1 && QFile::exists(highDensity) ? highDensity
                                                                           : resource);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() == pixels)
        return QPixmap::fromImage(image);
    // Aspect ratio is ignored: the requested pixel size always wins.
    return QPixmap::fromImage(
        image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

QSize PictureSize(const QString& resource)
{
    if (!QFile::exists(resource))
        return {};
    if (IsSvg(resource))
        return QSvgRenderer(resource).defaultSize();
    // QImageReader gives an invalid size for a file it cannot read; expandedTo turns that into
    // 0x0.
    return QImageReader(resource).size().expandedTo(QSize(0, 0));
}

QPixmap RenderPicture(const QString& resource, const QSize& size, qreal devicePixelRatio)
{
    if (size.isEmpty() || !QFile::exists(resource))
        return {};
    // A 24x24 box at ratio 1.5 needs 36x36 pixels.
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    // The key holds pixels, not the ratio, so equal pixel sizes share one entry; the ratio is set
    // again after every lookup.
    const QString key =
        QStringLiteral("kova:%1:%2x%3").arg(resource).arg(pixels.width()).arg(pixels.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = IsSvg(resource) ? RenderSvg(resource, pixels)
                                 : LoadBitmap(resource, pixels, devicePixelRatio);
        // A failed render is not cached, so the next call tries again.
        if (pixmap.isNull())
            return {};
        QPixmapCache::insert(key, pixmap);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QImage DrawSvg(const QString& file, const QSize& pixels)
{
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first to keep the picture's
    // transparent areas transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QString PrerenderedName(const QString& pictureName, const QSize& pixels)
{
    // Only the last extension is dropped: "a.svg" at 48x48 gives "a-48x48.argb32".
    return QFileInfo(pictureName).completeBaseName() +
           QStringLiteral("-%1x%2.argb32").arg(pixels.width()).arg(pixels.height());
}
