#pragma once

#include "document/DocumentModel.h"
#include "document/layout/Page.h"
#include "document/layout/ParagraphLayout.h"

class TLayoutStore;
class TTableLayout;

// Sets blocks one below the other in a frame and starts a new page where the frame is full:
// a table that fits on a page is never split, a taller one is split between lines, and no
// paragraph leaves a single line at the foot or the head of a page. A frame without a bottom
// (infinity) gives one page, as a page header or footer needs.
class TPaginator
{
public:
    struct TFrame
    {
        qreal left = 0;
        qreal width = 0;
        qreal top = 0;
        qreal bottom = 0;
    };

    TPaginator(const TFrame& frame, TRegion region, const TFieldValues& fields,
               TLayoutStore& store);

    void place(const QList<TBlock>& blocks);

    // The pages filled so far; there is always at least one.
    QList<TPage>& pages() { return m_pages; }
    // From the frame's top to the end of what stands on the last page.
    qreal usedHeight() const { return m_y - m_frame.top; }

private:
    void placeParagraph(const TParagraph& paragraph, TSource source);
    void placeTable(const TTable& table, TSource source);
    void placeRow(const TTableLayout& table, int row, const TSource& source);
    void newPage();
    bool fits(qreal height) const;
    qreal room() const { return m_frame.bottom - m_y; }

    TFrame m_frame;
    TRegion m_region;
    TFieldValues m_fields;
    TLayoutStore& m_store;
    QList<TPage> m_pages;
    qreal m_y = 0;
    bool m_pageHasContent = false;
};
