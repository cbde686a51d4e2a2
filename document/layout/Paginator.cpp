/*
 * Flows paragraphs and tables down a frame, keeping a current y on the last page and opening a new
 * page when the next part will not fit. A paragraph goes through a one-paragraph line column, and
 * a table goes through a table layout, row by row. Both take the longest part that fits the room
 * and keeps the break rules, and move to a fresh page when no part fits. On a page that is still
 * empty they force a part in, so the flow always advances.
 */
#include "document/layout/Paginator.h"

#include "document/layout/LayoutStore.h"
#include "document/layout/LineColumn.h"
#include "document/layout/TableLayout.h"

namespace {

// Lengths come from font metrics in floating point; a hair's breadth over still fits.
constexpr qreal Tolerance = 0.01;

} // namespace

TPaginator::TPaginator(const TFrame& frame, TRegion region, const TFieldValues& fields,
                       TLayoutStore& store)
    : m_frame(frame), m_region(region), m_fields(fields), m_store(store)
{
    newPage();
}

void TPaginator::place(const QList<TBlock>& blocks)
{
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const TSource source{m_region, int(i)};
        if (const auto* paragraph = std::get_if<TParagraph>(&blocks[i]))
            placeParagraph(*paragraph, source);
        else
            placeTable(std::get<TTable>(blocks[i]), source);
    }
}

void TPaginator::placeParagraph(const TParagraph& paragraph, TSource source)
{
    const TLineColumn column({&m_store.paragraph(paragraph, m_frame.width, m_fields)});
    const int end = column.size();
    for (int from = 0;;) {
        // The whole rest goes in when it fits with its trailing space. Otherwise the paragraph
        // takes the longest part that ends at an allowed break, measured without the trailing
        // space.
        int to =
            fits(column.extent(from, end, false)) ? end : column.fit(from, room(), true, false);
        if (to == from) {
            if (m_pageHasContent) {
                newPage();
                continue;
            }
            // On an empty page the break rules are dropped and at least one line is placed, even
            // one taller than the room, so that an oversized line cannot loop forever.
            to = std::max(column.fit(from, room(), false, false), from + 1);
        }
        column.place(m_pages.back(), QPointF(m_frame.left, m_y), from, to, source);
        // Only the final part adds the paragraph's space after it; a part cut before a page break
        // ends at its last line.
        m_y += column.extent(from, to, to == end);
        m_pageHasContent = true;
        if (to == end)
            return;
        newPage();
        from = to;
    }
}

void TPaginator::placeTable(const TTable& table, TSource source)
{
    const TTableLayout layout(table, m_frame.left, m_frame.width, m_fields, m_store);
    // A table that does not fit the rest of the page moves to a new page when it would fit on a
    // whole page, or when even its minimal start does not fit here. Otherwise the taller table
    // starts here and is split.
    if (m_pageHasContent && !fits(layout.height())) {
        const qreal frameHeight = m_frame.bottom - m_frame.top;
        if (layout.height() <= frameHeight || !fits(layout.minimalStart(frameHeight)))
            newPage();
    }
    for (int row = 0; row < layout.rowCount(); ++row)
        placeRow(layout, row, source);
}

void TPaginator::placeRow(const TTableLayout& table, int row, const TSource& source)
{
    const TTableLayout::TCursor end = table.rowEnd(row);
    for (TTableLayout::TCursor from = table.rowStart(row);;) {
        TTableLayout::TCursor to = end;
        // A row that does not fit whole is cut at the furthest cursor that fits the room and keeps
        // the rules.
        if (!fits(table.partHeight(row, from, end))) {
            to = table.fit(row, from, room(), true);
            if (to == from) {
                if (m_pageHasContent) {
                    newPage();
                    continue;
                }
                // On an empty page the row is cut by force instead of moving to yet another page.
                to = table.force(row, from, room());
            }
        }
        // The part's height is used both to place the part and to advance y.
        const qreal height = table.partHeight(row, from, to);
        table.place(m_pages.back(), m_y, row, from, to, height, source);
        m_y += height;
        m_pageHasContent = true;
        if (to == end)
            return;
        newPage();
        from = to;
    }
}

void TPaginator::newPage()
{
    TPage page;
    // Each page records the frame as its body rectangle, and y restarts at the frame's top.
    page.body = QRectF(m_frame.left, m_frame.top, m_frame.width, m_frame.bottom - m_frame.top);
    m_pages.append(page);
    m_y = m_frame.top;
    m_pageHasContent = false;
}

bool TPaginator::fits(qreal height) const
{
    // Example: with bottom 15398 and y 15000, a part 398.005 tall still fits within the 0.01
    // tolerance.
    return m_y + height <= m_frame.bottom + Tolerance;
}
