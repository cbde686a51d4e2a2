/*
 * Lays a document out on pages in twips. The section is first corrected into a usable page setup.
 * The body is then paginated in a frame between header and footer, and each page gets a header and
 * footer laid out with its own number and the page count. A header or footer holding PAGE or
 * NUMPAGES can grow once the real numbers are known, so the constructor repeats the layout with
 * the tallest heights seen, for at most three passes. All paragraph layouts live in one store that
 * is cleared at the start of every pass.
 */
#include "document/layout/PageLayout.h"

#include "document/layout/Paginator.h"
#include "document/layout/Placement.h"

#include <algorithm>
#include <limits>

namespace {

// However tall the header and footer, the body keeps an inch to flow in.
constexpr qreal MinimumBodyHeight = 1440;
// A header or footer that grows with the page numbers moves the body, which may change the page
// count once more; after this many passes the layout stands as it is.
constexpr int MaximumPasses = 3;
// A height that grew by no more than this counts as unchanged, so floating-point noise does not
// start another pass.
constexpr qreal Tolerance = 0.01;
// Paper lengths in twips, from one inch up to 22 inches (31680 twips).
constexpr int MinimumPaper = 1440;
constexpr int MaximumPaper = 22 * 1440;

// True when any run is a PAGE or NUMPAGES field, whose shown text depends on the page.
bool HasPageFields(const TParagraph& paragraph)
{
    return std::any_of(paragraph.runs.begin(), paragraph.runs.end(), [](const TRun& run) {
        return run.field.kind == TField::TKind::Page || run.field.kind == TField::TKind::NumPages;
    });
}

bool HasPageFields(const QList<TBlock>& blocks)
{
    for (const TBlock& block : blocks) {
        if (const auto* paragraph = std::get_if<TParagraph>(&block)) {
            if (HasPageFields(*paragraph))
                return true;
            continue;
        }
        // A block that is not a paragraph is a table, and the paragraphs of its cells are searched
        // too.
        for (const TTableRow& row : std::get<TTable>(block).rows) {
            for (const TTableCell& cell : row.cells) {
                for (const TParagraph& paragraph : cell.paragraphs) {
                    if (HasPageFields(paragraph))
                        return true;
                }
            }
        }
    }
    return false;
}

// A page setup from a damaged file (no paper, negative margins) would leave nothing to lay out
// on: the paper is kept between one inch and the 22 inches word processors allow, the margins on
// the paper and the header and footer each in their half of it.
TSection Sane(TSection section)
{
    // A paper length under an inch falls back to the default section's length in that direction; a
    // longer one is cut to 22 inches. For example, width 0 becomes the default width, and height
    // 40000 becomes 31680.
    const TSection a4;
    const auto paper = [](int length, int fallback) {
        return length < MinimumPaper ? fallback : std::min(length, MaximumPaper);
    };
    section.pageWidth = paper(section.pageWidth, a4.pageWidth);
    section.pageHeight = paper(section.pageHeight, a4.pageHeight);
    // Each margin stays between 0 and the paper's length, and the header and footer distances stay
    // within half the page height.
    for (int* length : {&section.marginLeft, &section.marginRight})
        *length = std::clamp(*length, 0, section.pageWidth);
    for (int* length : {&section.marginTop, &section.marginBottom})
        *length = std::clamp(*length, 0, section.pageHeight);
    for (int* length : {&section.headerDistance, &section.footerDistance})
        *length = std::clamp(*length, 0, section.pageHeight / 2);
    return section;
}

} // namespace

TPageLayout::TPageLayout(const TDocument& document) : m_document(document)
{
    m_document.section = Sane(m_document.section);
    // The first guess lays the header and footer out as for page 1 of 1.
    THeights assumed{layoutRegion(m_document.header, TRegion::Header, {1, 1}).height,
                     layoutRegion(m_document.footer, TRegion::Footer, {1, 1}).height};
    for (int pass = 1;; ++pass) {
        const THeights placed = layoutPages(assumed);
        // Stops when neither region grew beyond what was assumed, or when the last pass is
        // reached.
        if (pass == MaximumPasses || (placed.header <= assumed.header + Tolerance &&
                                      placed.footer <= assumed.footer + Tolerance))
            break;
        // The assumed heights only grow between passes. For example, if the footer goes from 300
        // to 560 twips once the real page count is known, the next pass lays the body out with
        // 560.
        assumed = {std::max(assumed.header, placed.header),
                   std::max(assumed.footer, placed.footer)};
    }
}

TPageLayout::THeights TPageLayout::layoutPages(const THeights& assumed)
{
    // Clearing the store drops the previous pass's paragraph layouts, which the old pages point
    // into. m_pages is cleared below, before any new page is added.
    m_store.clear();
    const TSection& section = m_document.section;
    TPaginator::TFrame frame;
    frame.left = section.marginLeft;
    frame.width = TextWidth(section);
    // The body starts at the top margin or below the header, whichever is lower: margin 1440,
    // header distance 720 and header height 900 give 1620.
    frame.top = std::max<qreal>(section.marginTop, section.headerDistance + assumed.header);
    // The body ends above the bottom margin or above the footer, whichever is higher, but always
    // leaves at least an inch below its top.
    frame.bottom =
        std::max(frame.top + MinimumBodyHeight,
                 std::min<qreal>(section.pageHeight - section.marginBottom,
                                 section.pageHeight - section.footerDistance - assumed.footer));
    TPaginator body(frame, TRegion::Body, {}, m_store);
    body.place(m_document.body);
    QList<TPage>& bodies = body.pages();

    // A region without page fields is laid out once, for the first page, and reused on every page;
    // one with fields is laid out again for each page.
    const bool headerPerPage = HasPageFields(m_document.header);
    const bool footerPerPage = HasPageFields(m_document.footer);
    const int count = int(bodies.size());
    TRegionLayout header;
    TRegionLayout footer;
    THeights placed;
    m_pages.clear();
    for (int i = 0; i < count; ++i) {
        // Page numbers count from 1, and NUMPAGES is the number of body pages.
        const TFieldValues fields{i + 1, count};
        if (i == 0 || headerPerPage)
            header = layoutRegion(m_document.header, TRegion::Header, fields);
        if (i == 0 || footerPerPage)
            footer = layoutRegion(m_document.footer, TRegion::Footer, fields);
        placed = {std::max(placed.header, header.height), std::max(placed.footer, footer.height)};
        // Each page holds the header's items first, then the body's, then the footer's. The body
        // frame comes from the body pass.
        TPage page = header.page;
        page.body = bodies[i].body;
        page.append(bodies[i]);
        page.append(footer.page);
        bodies[i] = {}; // the page holds its lines now: a long plan has hundreds of thousands
        m_pages.append(std::move(page));
    }
    return placed;
}

TPageLayout::TRegionLayout TPageLayout::layoutRegion(const QList<TBlock>& blocks, TRegion region,
                                                     const TFieldValues& fields)
{
    const TSection& section = m_document.section;
    TPaginator::TFrame frame;
    frame.left = section.marginLeft;
    frame.width = TextWidth(section);
    // The header's frame starts at its distance from the top, while the footer is laid out from 0
    // and moved down afterwards. The infinite bottom keeps everything on one page, so front()
    // holds it all.
    frame.top = region == TRegion::Header ? section.headerDistance : 0;
    frame.bottom = std::numeric_limits<qreal>::infinity();
    TPaginator paginator(frame, region, fields, m_store);
    paginator.place(blocks);
    TRegionLayout result{paginator.pages().front(), paginator.usedHeight()};
    // Example: a page 16838 twips tall, a footer distance of 720 and a footer 400 tall shift the
    // footer by 15718, so it ends at 16118.
    if (region == TRegion::Footer) // the footer ends at its distance from the bottom edge
        result.page.translate(section.pageHeight - section.footerDistance - result.height);
    // A region's page carries no body frame; layoutPages sets it from the body pass.
    result.page.body = QRectF();
    return result;
}

QSizeF TPageLayout::pageSize() const
{
    return QSizeF(m_document.section.pageWidth, m_document.section.pageHeight);
}

QList<int> TPageLayout::pagesOf(int block) const
{
    // Only body items count, because header and footer items carry block indexes of their own
    // region.
    const auto inBlock = [block](const TSource& source) {
        return source.region == TRegion::Body && source.block == block;
    };
    QList<int> result;
    for (int i = 0; i < pageCount(); ++i) {
        const TPage& page = m_pages[i];
        // A block shows on a page when any of its lines, boxes or pictures stands there, so a
        // table split over pages is listed on each of them.
        const bool shows =
            std::any_of(page.lines.begin(), page.lines.end(),
                        [&](const TPlacedLine& item) { return inBlock(item.source); }) ||
            std::any_of(page.boxes.begin(), page.boxes.end(),
                        [&](const TPlacedBox& item) { return inBlock(item.source); }) ||
            std::any_of(page.pictures.begin(), page.pictures.end(),
                        [&](const TPlacedPicture& item) { return inBlock(item.source); });
        if (shows)
            result.append(i);
    }
    return result;
}
