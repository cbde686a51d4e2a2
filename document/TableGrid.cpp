/*
 * Rounds each row's layout edges and merges all rows' edges into one sorted list of column
 * boundaries. Each cell is then mapped to the columns between its edges.
 */
#include "document/TableGrid.h"

#include "document/layout/Placement.h"

#include <algorithm>

namespace {

// The row's edges rounded to whole twips, from the table's left edge on, each at least a twip past
// the one before, so that no cell is without a column.
QList<int> RowEdges(const TTableRow& row, int textWidth, int left)
{
    const QList<qreal> exact = CellEdges(row, textWidth);
    // The first edge is the first row's left edge for every row, so all rows start at one
    // boundary.
    QList<int> edges{left};
    for (qsizetype i = 1; i < exact.size(); ++i)
        edges.append(std::max(qRound(exact[i]), edges.last() + 1));
    return edges;
}

} // namespace

TTableGrid::TTableGrid(const TTable& table, int textWidth)
{
    const int left = table.rows.isEmpty() ? 0 : table.rows.first().leftEdge;
    QList<QList<int>> rows;
    m_boundaries = {left};
    for (const TTableRow& row : table.rows) {
        rows.append(RowEdges(row, textWidth, left));
        m_boundaries += rows.last();
    }
    std::sort(m_boundaries.begin(), m_boundaries.end());
    // Duplicates are removed so that each column has a positive width.
    m_boundaries.erase(std::unique(m_boundaries.begin(), m_boundaries.end()), m_boundaries.end());

    const auto column = [this](int edge) {
        // Every row edge is among the boundaries, so lower_bound finds its exact index.
        return int(std::lower_bound(m_boundaries.begin(), m_boundaries.end(), edge) -
                   m_boundaries.begin());
    };
    for (const QList<int>& edges : rows) {
        QList<TCellSpan> cells;
        for (qsizetype c = 0; c + 1 < edges.size(); ++c) {
            const int first = column(edges[c]);
            cells.append({first, column(edges[c + 1]) - first, edges[c + 1] - edges[c]});
        }
        m_cells.append(cells);
    }
}

QList<int> TTableGrid::columnWidths() const
{
    QList<int> widths;
    for (qsizetype i = 1; i < m_boundaries.size(); ++i)
        widths.append(m_boundaries[i] - m_boundaries[i - 1]);
    return widths;
}
