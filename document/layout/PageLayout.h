#pragma once

#include "document/DocumentModel.h"
#include "document/layout/LayoutStore.h"
#include "document/layout/Page.h"

#include <QSizeF>

// The document laid out on pages, once, in twips, with metrics that do not depend on any device.
// The page header stands at its distance from the paper's top edge and the footer ends at its
// distance from the bottom edge; the body keeps clear of both where they are taller than the
// margins. PAGE and NUMPAGES in the header and footer show each page's own number.
class TPageLayout
{
public:
    explicit TPageLayout(const TDocument& document);

    int pageCount() const { return int(m_pages.size()); }
    const TPage& page(int index) const { return m_pages[index]; }
    QSizeF pageSize() const; // twips
    // The pages, from 0, on which a block of the body shows.
    QList<int> pagesOf(int block) const;

private:
    struct TRegionLayout
    {
        TPage page;
        qreal height = 0;
    };

    struct THeights
    {
        qreal header = 0;
        qreal footer = 0;
    };

    // Lays the body out between a header and a footer of the given heights, then puts each
    // page's header and footer on it; gives the tallest header and footer that it put.
    THeights layoutPages(const THeights& assumed);
    TRegionLayout layoutRegion(const QList<TBlock>& blocks, TRegion region,
                               const TFieldValues& fields);

    TDocument m_document;
    TLayoutStore m_store;
    QList<TPage> m_pages;
};
