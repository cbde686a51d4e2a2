#pragma once

#include "document/DocumentModel.h"

#include <QList>

// A table's columns as word processors keep them, in whole twips: every cell edge of every row
// bounds a column, and each cell spans the columns between its edges. The edges are those of our
// own layout (CellEdges), so that a word processor sets the cells as wide as our pages do.
class TTableGrid
{
public:
    struct TCellSpan
    {
        int firstColumn = 0;
        int columns = 1;
        int width = 0;
    };

    // The table in a text area of the given width.
    TTableGrid(const TTable& table, int textWidth);

    // Where the table starts, from the left margin: its first row's left edge. Every row starts
    // there.
    int left() const { return m_boundaries.first(); }
    int width() const { return m_boundaries.last() - m_boundaries.first(); }
    QList<int> columnWidths() const;
    const TCellSpan& cell(qsizetype row, qsizetype cell) const { return m_cells[row][cell]; }

private:
    QList<int> m_boundaries;         // ascending, the first the table's left edge
    QList<QList<TCellSpan>> m_cells; // per row, per cell
};
