/*
 * Computes, in twips, where the layout places table cells and how large it shows pictures, and
 * applies the picture sizes to a copy of a document. CellEdges walks a row from left to right,
 * finding each cell's right edge from the previous one. The text widths narrow a column by a
 * cell's padding or a paragraph's indents, never below one twip. WithPicturesAsPlaced walks the
 * header, footer and body, passing the page's text width down through paragraphs and table cells
 * to PlacedPictureSize.
 */
#include "document/layout/Placement.h"

#include <algorithm>

namespace {

// Preferred widths in percent are written in fiftieths of a percent: 5000 is the whole width.
constexpr qreal WholeWidth = 5000;
// A picture without a size on the page is shown at 96 pixels per inch.
constexpr int TwipsPerPixel = 15;

// cellsLeft counts this cell and those after it, so the remaining width is shared evenly: in a
// width of 9000 starting from 0, three plain cells get edges at 3000, 6000 and 9000. A preferred
// 2500 fiftieths of a percent is half the whole width, 4500, measured from this cell's left edge.
qreal CellRight(const TTableCell& cell, qreal edge, qreal width, int cellsLeft)
{
    if (cell.rightEdge > edge)
        return cell.rightEdge;
    const TCellWidth& preferred = cell.preferredWidth;
    if (preferred.unit == TCellWidth::TUnit::Twips && preferred.value > 0)
        return edge + preferred.value;
    if (preferred.unit == TCellWidth::TUnit::FiftiethsOfPercent && preferred.value > 0)
        return edge + width * preferred.value / WholeWidth;
    return edge + std::max<qreal>(0, width - edge) / cellsLeft;
}

void PlacePictures(TParagraph& paragraph, qreal columnWidth)
{
    const qreal width = ParagraphTextWidth(paragraph.format, columnWidth);
    for (TRun& run : paragraph.runs) {
        if (!run.picture)
            continue;
        const QSizeF size = PlacedPictureSize(*run.picture, width);
        run.picture->widthTwips = qRound(size.width());
        run.picture->heightTwips = qRound(size.height());
    }
}

void PlacePictures(TTable& table, qreal width)
{
    for (TTableRow& row : table.rows) {
        // edges holds one more entry than the row has cells, so edges[c + 1] is cell c's right
        // edge.
        const QList<qreal> edges = CellEdges(row, width);
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            TTableCell& cell = row.cells[c];
            for (TParagraph& paragraph : cell.paragraphs)
                PlacePictures(paragraph, CellTextWidth(cell, edges[c], edges[c + 1]));
        }
    }
}

void PlacePictures(QList<TBlock>& blocks, qreal width)
{
    for (TBlock& block : blocks) {
        if (auto* paragraph = std::get_if<TParagraph>(&block))
            PlacePictures(*paragraph, width);
        else
            PlacePictures(std::get<TTable>(block), width);
    }
}

} // namespace

int TextWidth(const TSection& section)
{
    return std::max(1, section.pageWidth - section.marginLeft - section.marginRight);
}

QList<qreal> CellEdges(const TTableRow& row, qreal width)
{
    // Edges are measured from the left margin; TTableLayout adds the table's own left offset when
    // it places cells.
    QList<qreal> edges{qreal(row.leftEdge)};
    for (qsizetype c = 0; c < row.cells.size(); ++c)
        edges.append(CellRight(row.cells[c], edges.last(), width, int(row.cells.size() - c)));
    return edges;
}

QSizeF PlacedPictureSize(const TPicture& picture, qreal columnWidth)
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

qreal CellTextWidth(const TTableCell& cell, qreal left, qreal right)
{
    return std::max<qreal>(1, right - left - cell.paddingLeft - cell.paddingRight);
}

qreal ParagraphTextWidth(const TParagraphFormat& format, qreal columnWidth)
{
    return std::max<qreal>(1, columnWidth - format.leftIndent - format.rightIndent);
}

TDocument WithPicturesAsPlaced(const TDocument& document)
{
    TDocument placed = document;
    for (QList<TBlock>* blocks : {&placed.header, &placed.footer, &placed.body})
        PlacePictures(*blocks, TextWidth(document.section));
    return placed;
}
