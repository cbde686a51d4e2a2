#pragma once

#include "document/layout/PageLayout.h"

#include <QList>
#include <QPageLayout>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// Paints the pages of a document. The document is laid out once, in twips; each page is painted
// by scaling the painter to the device, so that the PDF, the printer and the tests share one
// layout. Free of widgets.
class TDocumentRenderer
{
public:
    explicit TDocumentRenderer(const TDocument& document);

    int pageCount() const { return m_layout.pageCount(); }
    const TPageLayout& layout() const { return m_layout; }
    // The document's paper, a standard size where the section's size is one (11906 x 16838
    // twips is A4), the whole sheet as painting area.
    QPageLayout pageLayout() const;
    // The paper's exact size in points (A4: 595.28 x 841.89).
    QSizeF paperPoints() const;

    // Paints page index (from 0) with the paper's top-left corner at the painter's origin.
    void paintPage(int index, QPainter& painter) const;
    // Paints every page on a fresh painter, starting a new page of the device for each but the
    // first; false when the device cannot be painted on.
    bool paintAll(QPagedPaintDevice& device) const;
    // Paints the given pages (indexes from 0) in the order given, the same way.
    bool paintPages(QPagedPaintDevice& device, const QList<int>& pages) const;

    // What is drawn for a picture when not its image: the PDF writer draws stand-ins for JPEG
    // pictures and puts their own data in their place in the finished file.
    using TPictureImage = std::function<QImage(const TPlacedPicture&)>;
    void paintPage(int index, QPainter& painter, const TPictureImage& pictureImage) const;
    bool paintAll(QPagedPaintDevice& device, const TPictureImage& pictureImage) const;

private:
    bool paintPages(QPagedPaintDevice& device, const QList<int>& pages,
                    const TPictureImage& pictureImage) const;

    TPageLayout m_layout;
};
