#include "app/window/Pictures.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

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

QPixmap RenderSvg(const QString& resource, const QSize& pixels)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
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
    return QImageReader(resource).size().expandedTo(QSize(0, 0));
}

QPixmap RenderPicture(const QString& resource, const QSize& size, qreal devicePixelRatio)
{
    if (size.isEmpty() || !QFile::exists(resource))
        return {};
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    const QString key =
        QStringLiteral("kova:%1:%2x%3").arg(resource).arg(pixels.width()).arg(pixels.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = IsSvg(resource) ? RenderSvg(resource, pixels)
                                 : LoadBitmap(resource, pixels, devicePixelRatio);
        if (pixmap.isNull())
            return {};
        QPixmapCache::insert(key, pixmap);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
