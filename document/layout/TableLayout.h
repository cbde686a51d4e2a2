#pragma once

#include "document/layout/LineColumn.h"
#include "document/layout/ParagraphLayout.h"

#include <vector>

class TLayoutStore;

// A table laid out at its column widths: each cell's paragraphs as a line column within the
// cell's padding. The page layout sets it row by row; a row that does not fit on the page is set
// in parts, each part a box of its own with the cells' borders closed at its foot and opened
// again at the head of the next part.
class TTableLayout
{
public:
    // Per cell of a row, the next line of the cell's column to be set.
    using TCursor = std::vector<int>;

    TTableLayout(const TTable& table, qreal left, qreal width, const TFieldValues& fields,
                 TLayoutStore& store);

    int rowCount() const { return int(m_rows.size()); }
    qreal height() const { return m_height; }

    TCursor rowStart(int row) const;
    TCursor rowEnd(int row) const;
    // The height of the part of a row from one cursor to another.
    qreal partHeight(int row, const TCursor& from, const TCursor& to) const;
    // How far each cell gets when the part from the cursor is given room; with keepRules a cell
    // ends only where a page may end.
    TCursor fit(int row, const TCursor& from, qreal room, bool keepRules) const;
    // fit without the rules, going at least one line further in every unfinished cell, so that a
    // page that cannot hold a single line still moves on.
    TCursor force(int row, const TCursor& from, qreal room) const;
    // The least room the table needs on the page where it starts: its first row and the first
    // lines of the next, so that a heading row never stands alone at the foot of a page.
    qreal minimalStart(qreal frameHeight) const;
    // Adds a part of a row to the page: shading, lines, pictures and borders.
    void place(TPage& page, qreal top, int row, const TCursor& from, const TCursor& to,
               qreal height, TSource source) const;

private:
    struct TCellLayout
    {
        const TTableCell* cell = nullptr;
        qreal left = 0;
        qreal right = 0;
        TLineColumn column;
    };
    struct TRowLayout
    {
        std::vector<TCellLayout> cells;
        qreal height = 0;
    };

    TRowLayout layoutRow(const TTableRow& row, qreal left, qreal width, const TFieldValues& fields,
                         TLayoutStore& store) const;
    qreal minimalPart(int row) const;
    static void placeBorders(TPage& page, const TTableCell& cell, const QRectF& rect,
                             const TSource& source);

    std::vector<TRowLayout> m_rows;
    qreal m_height = 0;
};
