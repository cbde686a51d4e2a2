#pragma once

#include "document/layout/Page.h"

#include <vector>

class TParagraphLayout;

// Paragraphs one below the other, as a table cell or the body holds them, seen as one list of
// lines: where each lies, where a page may end between them (only between paragraphs, and within
// a paragraph where no widow or orphan results) and how a part of them is set on a page.
// A part that continues on a new page starts with its first line at the top.
class TLineColumn
{
public:
    explicit TLineColumn(const std::vector<const TParagraphLayout*>& paragraphs);

    int size() const { return int(m_lines.size()); }
    // The whole column, spaces before and after included.
    qreal height() const { return m_height; }
    // The height that lines [start, end) take when set from the top: up to the last line's
    // bottom, or, when the part runs to the end, up to the column's end.
    qreal extent(int start, int end, bool withTrailingSpace) const;
    // The end of the longest part from start that fits in room; start when none fits. With
    // keepRules the part ends only where a page may end; without, anywhere.
    int fit(int start, qreal room, bool keepRules, bool withTrailingSpace) const;
    // The end of the shortest part from start that keeps the rules.
    int firstBreak(int start) const;
    // Adds lines [start, end) to the page, the column's top-left corner at topLeft.
    void place(TPage& page, const QPointF& topLeft, int start, int end,
               const TSource& source) const;

private:
    struct TEntry
    {
        const TParagraphLayout* paragraph = nullptr;
        int line = 0;
        qreal paragraphTop = 0; // where the line's paragraph starts in the column
        qreal top = 0;
        qreal bottom = 0;
        bool breakBefore = false;
    };

    qreal offset(int start) const { return start == 0 ? 0 : m_lines[size_t(start)].top; }

    std::vector<TEntry> m_lines;
    qreal m_height = 0;
};
