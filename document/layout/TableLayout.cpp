/*
 * Lays out a table row by row and answers the page layout's questions about how much of a row
 * fits. Each cell's paragraphs come from the layout store at the cell's text width and are stacked
 * in a line column. A cursor holds, for each cell, the index of the next line in its column.
 * rowStart and rowEnd bound a row, fit and force move a cursor on, partHeight measures between two
 * cursors, and place adds the boxes for that span to a page. A row's height is that of its tallest
 * cell, including top and bottom padding.
 */
#include "document/layout/TableLayout.h"

#include "document/layout/LayoutStore.h"
#include "document/layout/Placement.h"

#include <algorithm>

namespace {

// The share of a cell's free height that goes above its content: none for top, half for centre,
// all for bottom.
qreal VerticalShare(TVerticalAlignment alignment)
{
    switch (alignment) {
    case TVerticalAlignment::Center:
        return 0.5;
    case TVerticalAlignment::Bottom:
        return 1;
    case TVerticalAlignment::Top:
        break;
    }
    return 0;
}

qreal Padding(const TTableCell& cell)
{
    return cell.paddingTop + cell.paddingBottom;
}

} // namespace

TTableLayout::TTableLayout(const TTable& table, qreal left, qreal width, const TFieldValues& fields,
                           TLayoutStore& store)
{
    for (const TTableRow& row : table.rows) {
        m_rows.push_back(layoutRow(row, left, width, fields, store));
        m_height += m_rows.back().height;
    }
}

TTableLayout::TRowLayout TTableLayout::layoutRow(const TTableRow& row, qreal left, qreal width,
                                                 const TFieldValues& fields,
                                                 TLayoutStore& store) const
{
    TRowLayout result;
    const QList<qreal> edges = CellEdges(row, width);
    for (qsizetype c = 0; c < row.cells.size(); ++c) {
        const TTableCell& cell = row.cells[c];
        const qreal edge = edges[c];
        const qreal right = edges[c + 1];
        const qreal contentWidth = CellTextWidth(cell, edge, right);
        std::vector<const TParagraphLayout*> paragraphs;
        for (const TParagraph& paragraph : cell.paragraphs)
            paragraphs.push_back(&store.paragraph(paragraph, contentWidth, fields));
        // The edges are relative to the text area, so the table's left offset is added to give the
        // cell's position on the page.
        result.cells.push_back({&cell, left + edge, left + right, TLineColumn(paragraphs)});
        result.height =
            std::max(result.height, Padding(cell) + result.cells.back().column.height());
    }
    return result;
}

TTableLayout::TCursor TTableLayout::rowStart(int row) const
{
    return TCursor(m_rows[size_t(row)].cells.size(), 0);
}

TTableLayout::TCursor TTableLayout::rowEnd(int row) const
{
    TCursor end;
    for (const TCellLayout& cell : m_rows[size_t(row)].cells)
        end.push_back(cell.column.size());
    return end;
}

qreal TTableLayout::partHeight(int row, const TCursor& from, const TCursor& to) const
{
    const TRowLayout& layout = m_rows[size_t(row)];
    // A whole row reuses its stored height. A part measures each cell's lines between the cursors,
    // telling the column whether the part reaches the end of the cell.
    if (from == rowStart(row) && to == rowEnd(row))
        return layout.height;
    qreal height = 0;
    for (size_t c = 0; c < layout.cells.size(); ++c) {
        const TCellLayout& cell = layout.cells[c];
        const bool toEnd = to[c] == cell.column.size();
        height = std::max(height, Padding(*cell.cell) + cell.column.extent(from[c], to[c], toEnd));
    }
    return height;
}

TTableLayout::TCursor TTableLayout::fit(int row, const TCursor& from, qreal room,
                                        bool keepRules) const
{
    const TRowLayout& layout = m_rows[size_t(row)];
    TCursor to = from;
    for (size_t c = 0; c < layout.cells.size(); ++c) {
        const TCellLayout& cell = layout.cells[c];
        // Each cell's padding comes out of the room first, matching partHeight, which adds the
        // padding to every part.
        to[c] = cell.column.fit(from[c], room - Padding(*cell.cell), keepRules, true);
    }
    return to;
}

TTableLayout::TCursor TTableLayout::force(int row, const TCursor& from, qreal room) const
{
    TCursor to = fit(row, from, room, false);
    const TCursor end = rowEnd(row);
    for (size_t c = 0; c < to.size(); ++c)
        to[c] = std::min(end[c], std::max(to[c], from[c] + 1));
    return to;
}

qreal TTableLayout::minimalPart(int row) const
{
    const TRowLayout& layout = m_rows[size_t(row)];
    // Starts from the whole row's height, which is the answer when every cell is empty. Otherwise
    // the result is the smallest first part of any cell with lines, reaching up to the first place
    // where a page may end.
    qreal least = layout.height;
    for (const TCellLayout& cell : layout.cells) {
        if (cell.column.size() == 0)
            continue;
        const int end = cell.column.firstBreak(0);
        least = std::min(least, Padding(*cell.cell) +
                                    cell.column.extent(0, end, end == cell.column.size()));
    }
    return least;
}

qreal TTableLayout::minimalStart(qreal frameHeight) const
{
    if (m_rows.empty())
        return 0;
    // A first row taller than the frame must be split anyway, so only its smallest first part is
    // asked for.
    if (m_rows.size() == 1 || m_rows.front().height > frameHeight)
        return minimalPart(0);
    return m_rows.front().height + minimalPart(1);
}

void TTableLayout::place(TPage& page, qreal top, int row, const TCursor& from, const TCursor& to,
                         qreal height, TSource source) const
{
    const TRowLayout& layout = m_rows[size_t(row)];
    const bool whole = from == rowStart(row) && to == rowEnd(row);
    source.row = row;
    for (size_t c = 0; c < layout.cells.size(); ++c) {
        const TCellLayout& cell = layout.cells[c];
        source.cell = int(c);
        const QRectF rect(cell.left, top, cell.right - cell.left, height);
        if (cell.cell->shading)
            page.boxes.append({TPlacedBox::TKind::Shading, rect, *cell.cell->shading, source});
        qreal contentTop = top + cell.cell->paddingTop;
        if (whole) {
            // Vertical alignment applies only when the whole row is set; a part's content starts
            // just below the top padding.
            const qreal free = height - Padding(*cell.cell) - cell.column.height();
            contentTop += free * VerticalShare(cell.cell->verticalAlignment);
        }
        cell.column.place(page, QPointF(cell.left + cell.cell->paddingLeft, contentTop), from[c],
                          to[c], source);
        placeBorders(page, *cell.cell, rect, source);
    }
}

// A border is centred on the cell's edge and runs on by half its width at both ends, so that
// borders meeting at a corner close it.
void TTableLayout::placeBorders(TPage& page, const TTableCell& cell, const QRectF& rect,
                                const TSource& source)
{
    const auto add = [&](const TBorder& border, const QLineF& edge) {
        if (border.width <= 0)
            return;
        const qreal half = border.width / 2.0;
        // A border box extends half the border's width past each end of its edge. For example, a
        // 20-twip border on a top edge from (0,0) to (1000,0) gives a box at (-10,-10) that is
        // 1020 wide and 20 high.
        const QRectF box = edge.dy() == 0 ? QRectF(edge.x1() - half, edge.y1() - half,
                                                   edge.dx() + border.width, border.width)
                                          : QRectF(edge.x1() - half, edge.y1() - half, border.width,
                                                   edge.dy() + border.width);
        page.boxes.append({TPlacedBox::TKind::Border, box, border.color, source});
    };
    add(cell.borderTop, QLineF(rect.topLeft(), rect.topRight()));
    add(cell.borderBottom, QLineF(rect.bottomLeft(), rect.bottomRight()));
    add(cell.borderLeft, QLineF(rect.topLeft(), rect.bottomLeft()));
    add(cell.borderRight, QLineF(rect.topRight(), rect.bottomRight()));
}
