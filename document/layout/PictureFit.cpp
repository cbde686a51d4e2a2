/*
 * Rewrites a document so that every picture with a size carries, in twips, the size it is shown
 * at. The text width between the page margins is passed down through the header, footer and body.
 * It is narrowed by paragraph indents and, in tables, to each cell's content width between its
 * edges. Each picture's size is then set from ShownPictureSize. A picture that comes back with an
 * empty size keeps the sizes it had.
 */
#include "document/layout/PictureFit.h"

#include "document/layout/TableLayout.h"

#include <algorithm>

namespace {

// A picture without a size on the page is shown at 96 pixels per inch.
constexpr int TwipsPerPixel = 15;

void FitPictures(TParagraph& paragraph, qreal width)
{
    const qreal room =
        std::max<qreal>(1, width - paragraph.format.leftIndent - paragraph.format.rightIndent);
    for (TRun& run : paragraph.runs) {
        if (!run.picture)
            continue;
        // Take a picture of 200 by 100 pixels with no twips size in a room of 2000 twips. It asks
        // for 3000 by 1500 twips and is scaled down to 2000 by 1000.
        const QSizeF shown = ShownPictureSize(*run.picture, room);
        if (shown.isEmpty())
            continue;
        run.picture->widthTwips = qRound(shown.width());
        run.picture->heightTwips = qRound(shown.height());
    }
}

void FitPictures(TTable& table, qreal width)
{
    for (TTableRow& row : table.rows) {
        // Each cell's right edge becomes the next cell's left edge, starting from the row's own
        // left edge.
        qreal edge = row.leftEdge;
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            TTableCell& cell = row.cells[c];
            const qreal right = CellRightEdge(cell, edge, width, int(row.cells.size() - c));
            const qreal contentWidth = CellContentWidth(cell, edge, right);
            for (TParagraph& paragraph : cell.paragraphs)
                FitPictures(paragraph, contentWidth);
            edge = right;
        }
    }
}

void FitPictures(QList<TBlock>& blocks, qreal width)
{
    for (TBlock& block : blocks) {
        if (auto* paragraph = std::get_if<TParagraph>(&block))
            FitPictures(*paragraph, width);
        else
            FitPictures(std::get<TTable>(block), width);
    }
}

} // namespace

QSizeF ShownPictureSize(const TPicture& picture, qreal columnWidth)
{
    qreal width = picture.widthTwips > 0 ? picture.widthTwips : picture.widthPixels * TwipsPerPixel;
    qreal height =
        picture.heightTwips > 0 ? picture.heightTwips : picture.heightPixels * TwipsPerPixel;
    if (width <= 0 || height <= 0)
        return {};
    if (width > columnWidth) {
        height *= columnWidth / width;
        width = columnWidth;
    }
    return {width, height};
}

TDocument WithPicturesAtShownSize(TDocument document)
{
    const TSection& section = document.section;
    const qreal width = std::max(1, section.pageWidth - section.marginLeft - section.marginRight);
    FitPictures(document.header, width);
    FitPictures(document.footer, width);
    FitPictures(document.body, width);
    return document;
}
