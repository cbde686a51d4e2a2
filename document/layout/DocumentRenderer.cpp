/*
 * Turns a page layout held in twips into painting on any Qt paint device. The constructor lays the
 * document out once; pageLayout and paperPoints describe the paper to the device, and paintPage
 * scales the painter from twips to the device's logical dots before drawing one page. paintAll and
 * paintPages open one painter on a paged device, call newPage between pages and paint each page in
 * turn, so every index given must lie below pageCount. An optional callback can replace each
 * picture's image at paint time.
 */
#include "document/layout/DocumentRenderer.h"

#include "document/layout/ParagraphLayout.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace {

// 1440 twips make an inch; together with the device's dpi this gives the painter's scale.
constexpr qreal TwipsPerInch = 1440;
constexpr qreal TwipsPerPoint = 20;
constexpr qreal PointsPerMillimetre = 72 / 25.4;

// Turns the section's size in twips into an upright paper. For example, 11906 x 16838 twips
// becomes 595.3 x 841.9 points, which the fuzzy match takes as a standard size. A size with no
// standard match stays a custom size in points. Width and height are sorted here, and pageLayout
// sets the orientation.
QPageSize PaperSize(const QSizeF& twips)
{
    const QSizeF portrait(std::min(twips.width(), twips.height()) / TwipsPerPoint,
                          std::max(twips.width(), twips.height()) / TwipsPerPoint);
    const QPageSize::PageSizeId id =
        QPageSize::id(portrait, QPageSize::Point, QPageSize::FuzzyMatch);
    return id == QPageSize::Custom ? QPageSize(portrait, QPageSize::Point) : QPageSize(id);
}

// Fills every box of one kind, so that shading and borders can be painted in separate passes.
void PaintBoxes(QPainter& painter, const TPage& page, TPlacedBox::TKind kind)
{
    for (const TPlacedBox& box : page.boxes) {
        if (box.kind == kind)
            painter.fillRect(box.rect, box.color);
    }
}

} // namespace

TDocumentRenderer::TDocumentRenderer(const TDocument& document) : m_layout(document)
{}

QPageLayout TDocumentRenderer::pageLayout() const
{
    const QSizeF size = m_layout.pageSize();
    // The margins are zero because the layout places everything from the paper's corner, so the
    // whole sheet is the painting area.
    return QPageLayout(PaperSize(size),
                       size.width() > size.height() ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point);
}

QSizeF TDocumentRenderer::paperPoints() const
{
    const QPageSize paper = PaperSize(m_layout.pageSize());
    QSizeF points = paper.definitionSize();
    // A size defined in millimetres is turned to points by 72/25.4: 210 x 297 mm gives 595.28 x
    // 841.89. Any other unit goes through the library's own conversion.
    if (paper.definitionUnits() == QPageSize::Millimeter)
        points *= PointsPerMillimetre;
    else if (paper.definitionUnits() != QPageSize::Point)
        points = paper.size(QPageSize::Point);
    // PaperSize always gives the upright size, so a landscape page swaps width and height to match
    // the section.
    return pageLayout().orientation() == QPageLayout::Landscape ? points.transposed() : points;
}

void TDocumentRenderer::paintPage(int index, QPainter& painter) const
{
    paintPage(index, painter, {});
}

void TDocumentRenderer::paintPage(int index, QPainter& painter,
                                  const TPictureImage& pictureImage) const
{
    const TPage& page = m_layout.page(index);
    const QPaintDevice* device = painter.device();
    painter.save();
    // Maps twips to device dots. At 96 dpi one twip is 96/1440 = 0.0667 dots, so a 1440-twip inch
    // lands on 96 dots.
    painter.scale(device->logicalDpiX() / TwipsPerInch, device->logicalDpiY() / TwipsPerInch);
    // Pictures keep every pixel; a PDF would otherwise store them as lossy JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    // Shading is painted first, so that pictures and text stand on it; borders are painted last,
    // so that nothing covers them.
    PaintBoxes(painter, page, TPlacedBox::TKind::Shading);
    // With a callback, its result is drawn in the picture's rectangle instead of the stored image.
    for (const TPlacedPicture& picture : page.pictures)
        painter.drawImage(picture.rect, pictureImage ? pictureImage(picture) : picture.image);
    for (const TPlacedLine& line : page.lines)
        line.paragraph->paintLine(painter, line.line, line.origin);
    PaintBoxes(painter, page, TPlacedBox::TKind::Border);
    // Restores the scale and hints, so that a painter reused for the next page starts again from
    // the device's own units.
    painter.restore();
}

bool TDocumentRenderer::paintAll(QPagedPaintDevice& device) const
{
    return paintAll(device, {});
}

bool TDocumentRenderer::paintAll(QPagedPaintDevice& device, const TPictureImage& pictureImage) const
{
    // Fills the list with indexes 0 to pageCount-1 in order.
    QList<int> pages(pageCount());
    std::iota(pages.begin(), pages.end(), 0);
    return paintPages(device, pages, pictureImage);
}

bool TDocumentRenderer::paintPages(QPagedPaintDevice& device, const QList<int>& pages) const
{
    return paintPages(device, pages, {});
}

bool TDocumentRenderer::paintPages(QPagedPaintDevice& device, const QList<int>& pages,
                                   const TPictureImage& pictureImage) const
{
    QPainter painter;
    // A device that refuses the painter gives false before any page is started.
    if (!painter.begin(&device))
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The device is already on its first page when painting begins, so newPage is called only
        // between pages.
        if (i > 0)
            device.newPage();
        paintPage(pages[i], painter, pictureImage);
    }
    // Returns the result of end(), so a failure while finishing the output also gives false.
    return painter.end();
}
