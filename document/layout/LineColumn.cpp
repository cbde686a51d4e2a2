/*
 * Flattens a column of paragraph layouts into one vector of line entries whose tops and bottoms
 * are measured from the column's top. The paginator uses it to ask how tall a run of lines is, how
 * much of it fits a room and where it may break. The constructor fixes every entry; extent, fit
 * and firstBreak only read them. place copies a part's lines and pictures onto a page, shifted so
 * that the part starts at the given corner.
 */
#include "document/layout/LineColumn.h"

#include "document/layout/ParagraphLayout.h"

TLineColumn::TLineColumn(const std::vector<const TParagraphLayout*>& paragraphs)
{
    qreal y = 0;
    for (const TParagraphLayout* paragraph : paragraphs) {
        for (int i = 0; i < paragraph->lineCount(); ++i) {
            const TParagraphLayout::TLine& line = paragraph->line(i);
            TEntry entry;
            entry.paragraph = paragraph;
            entry.line = i;
            entry.paragraphTop = y;
            entry.top = y + line.top;
            entry.bottom = entry.top + line.height;
            // A paragraph's first line may start a page unless it is the column's very first line.
            // Inside a paragraph, the paragraph decides where a break is allowed.
            entry.breakBefore = i == 0 ? !m_lines.empty() : paragraph->canBreakBefore(i);
            m_lines.push_back(entry);
        }
        y += paragraph->height();
    }
    m_height = y;
}

qreal TLineColumn::extent(int start, int end, bool withTrailingSpace) const
{
    if (end <= start)
        return 0;
    // Only a part that reaches the column's end counts the space after its last paragraph; a part
    // cut earlier ends at its last line's bottom.
    const qreal bottom =
        end == size() && withTrailingSpace ? m_height : m_lines[size_t(end - 1)].bottom;
    // Subtracting the first line's top drops the space above that line, except at start 0, where
    // the first paragraph's space before counts.
    return bottom - offset(start);
}

int TLineColumn::fit(int start, qreal room, bool keepRules, bool withTrailingSpace) const
{
    int best = start;
    for (int end = start + 1; end <= size(); ++end) {
        // Extents only grow with end, so the first part that overflows ends the search.
        if (extent(start, end, withTrailingSpace) > room)
            break;
        if (end == size() || !keepRules || m_lines[size_t(end)].breakBefore)
            best = end;
    }
    return best;
}

int TLineColumn::firstBreak(int start) const
{
    for (int end = start + 1; end < size(); ++end) {
        if (m_lines[size_t(end)].breakBefore)
            return end;
    }
    // When no break is allowed after start, the rest of the column is the shortest part.
    return size();
}

void TLineColumn::place(TPage& page, const QPointF& topLeft, int start, int end,
                        const TSource& source) const
{
    // An empty part places nothing: a cell that its row's earlier parts finished asks for one.
    if (start >= end)
        return;
    const qreal shift = offset(start);
    for (int k = start; k < end; ++k) {
        const TEntry& entry = m_lines[size_t(k)];
        // Origins are per paragraph: a line's own top inside its paragraph is added when it is
        // painted. Subtracting shift lifts the paragraph so that the part's first line lands at
        // topLeft.
        const QPointF origin = topLeft + QPointF(0, entry.paragraphTop - shift);
        const TParagraphLayout::TLine& line = entry.paragraph->line(entry.line);
        // A line that holds only pictures adds no text line, but it still adds its pictures.
        if (line.hasText())
            page.lines.append({entry.paragraph, entry.line, origin, source});
        for (const TParagraphLayout::TPictureBox& picture : line.pictures)
            page.pictures.append(
                {picture.rect.translated(origin), picture.image, source, picture.jpeg});
    }
}
