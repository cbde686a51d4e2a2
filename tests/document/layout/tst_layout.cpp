/*
 * Tests TPageLayout, TLayoutStore and TDocumentRenderer on sample plan documents and small built
 * ones. The cases cover page counts per font size, step tables kept whole with their heading, and
 * long answers flowing over pages with borders closing each part. They also cover header and
 * footer on every page at their distances, widow and orphan rules, cell widths and logo sizing,
 * and line breaking that matches one QTextLayout. Shared character formats, degenerate documents
 * and painting at two resolutions are tested last. The helpers select placed lines by region, body
 * block and table row across all pages.
 */
#include "document/layout/DocumentRenderer.h"
#include "document/layout/LayoutStore.h"
#include "document/layout/PageLayout.h"
#include "document/layout/ParagraphLayout.h"
#include "tests/document/SampleDocument.h"
#include "tests/support/TestHome.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Body blocks of the sample document: an empty paragraph, the title block, two empty paragraphs,
// then each step's table followed by two empty paragraphs.
constexpr int TitleBlock = 1;
int StepBlock(int step)
{
    // Step 1 is block 4 and step 15 is block 46, following SampleDocument's body order.
    return 4 + 3 * (step - 1);
}

// How many lines of a body block stand on each page, up to its last page.
QList<int> LinesPerPage(const TPageLayout& layout, int block, int row = -1)
{
    // One count per page from the first, so leading zeros show the pages before the block: {0, 5}
    // has all five lines on the second page.
    QList<int> counts;
    for (int i = 0; i < layout.pageCount(); ++i) {
        const QList<TPlacedLine>& lines = layout.page(i).lines;
        counts.append(int(std::count_if(lines.begin(), lines.end(), [&](const TPlacedLine& line) {
            return line.source.region == TRegion::Body && line.source.block == block &&
                   (row < 0 || line.source.row == row);
        })));
    }
    // Trailing zeros are trimmed, so the list ends at the block's last page and back() is its
    // count there.
    while (!counts.isEmpty() && counts.back() == 0)
        counts.removeLast();
    return counts;
}

// Row -1 takes every row; in a step table row 0 is the heading and row 1 the answer.
QList<TPlacedLine> BodyLines(const TPageLayout& layout, int block, int row = -1)
{
    QList<TPlacedLine> result;
    for (int i = 0; i < layout.pageCount(); ++i) {
        for (const TPlacedLine& line : layout.page(i).lines) {
            if (line.source.region == TRegion::Body && line.source.block == block &&
                (row < 0 || line.source.row == row))
                result.append(line);
        }
    }
    return result;
}

QString JoinedText(const QList<TPlacedLine>& lines)
{
    QString text;
    // Lines are joined with nothing between them; the tests compare against the source with '\n'
    // removed, so each line's text keeps the spaces it breaks at.
    for (const TPlacedLine& line : lines)
        text += line.text();
    return text;
}

// The height of one line of Arial at the given size, as the layout measures it.
qreal LineHeight(int points)
{
    // A one-paragraph document with the default section; its first placed line's height is the
    // measured line height.
    TDocument document;
    document.body = {SampleParagraph(QStringLiteral("x"), points)};
    const TPageLayout layout(document);
    return layout.page(0).lines.front().rect().height();
}

QString Lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines.join(u'\n');
}

// A page without header and footer whose body holds exactly ten lines of 12-point text.
TDocument TenLinePage()
{
    TDocument document;
    TSection& section = document.section;
    section.marginTop = section.marginBottom = 720;
    // Top margin, ten line heights rounded up, one twip of slack and the bottom margin. If a
    // 12-point line were 276 twips tall this gives 720 + 2760 + 1 + 720 = 4201.
    section.pageHeight = 720 + int(std::ceil(10 * LineHeight(12))) + 1 + 720;
    return document;
}

TTable PlainTable(const QString& text)
{
    TTableCell cell;
    // A single cell, 5000 twips wide, without padding or borders.
    cell.rightEdge = 5000;
    cell.paragraphs = {SampleParagraph(text, 12)};
    TTableRow row;
    row.cells = {cell};
    TTable table;
    table.rows = {row};
    return table;
}

int NonWhitePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return count;
}

QImage PaintedPage(const TDocumentRenderer& renderer, int page)
{
    QImage image(165, 234, QImage::Format_RGB32); // A4 at 20 dots per inch
    // 787 dots per metre is 20 / 0.0254, so the painter sees the same 20 dots per inch as the
    // image size.
    image.setDotsPerMeterX(787);
    image.setDotsPerMeterY(787);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.paintPage(page, painter);
    return image;
}

} // namespace

// QTest data columns of these types need them registered as metatypes.
Q_DECLARE_METATYPE(TDocument)
Q_DECLARE_METATYPE(TCharFormat)

class TestLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typicalPlanPageCount_data();
    void typicalPlanPageCount();
    void composedPlan_data();
    void composedPlan();
    void stepTablesNeverStraddlePages_data();
    void stepTablesNeverStraddlePages();
    void longAnswerFlowsWithItsHeading();
    void longAnswerKeepsEveryWord();
    void pageNumbersOnEveryPage();
    void headerAndFooterOnEveryPage();
    void headerAndFooterStandAtTheirDistances();
    void tallHeaderAndFooterPushTheBody();
    void widowsAndOrphans_data();
    void widowsAndOrphans();
    void finishedCellGoesOnEmpty();
    void logoBoxInTitleBlock();
    void wideLogoShrinksToItsCell();
    void percentageCellWidths();
    void lineBreaksStayInTheParagraph();
    void longParagraphBreaksAsAWhole_data();
    void longParagraphBreaksAsAWhole();
    void anyScriptKeepsItsText();
    void sharedRunFormatsKeepTheirDifferences_data();
    void sharedRunFormatsKeepTheirDifferences();
    void fieldsShowPageNumbersOnlyInHeaderAndFooter();
    void degenerateDocuments_data();
    void degenerateDocuments();
    void paintsOnAnyResolution();
};

void TestLayout::typicalPlanPageCount_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("pages");
    // Each plan has 300 words per answer; only the font size differs.
    QTest::newRow("nominal: Small") << 0 << 4;
    QTest::newRow("nominal: Normal") << 1 << 5;
    QTest::newRow("nominal: Large") << 2 << 8;
}

void TestLayout::typicalPlanPageCount()
{
    QFETCH(int, fontSize);
    QFETCH(int, pages);
    TSamplePlan plan = SamplePlan(300);
    plan.fontSize = fontSize;
    const TPageLayout layout(SampleDocument(plan));
    QCOMPARE(layout.pageCount(), pages);
    // The title block sits on the first page and on no other.
    QCOMPARE(layout.pagesOf(TitleBlock), QList<int>{0});
}

void TestLayout::composedPlan_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("pages");
    QTest::newRow("nominal: Small template") << 0 << 4;
    QTest::newRow("nominal: Normal template") << 1 << 5;
    QTest::newRow("nominal: Large template") << 2 << 8;
}

// The plan document as the composer makes it from the program's own templates.
void TestLayout::composedPlan()
{
    QFETCH(int, fontSize);
    QFETCH(int, pages);
    TSamplePlan plan = SamplePlan(300);
    plan.fontSize = fontSize;
    const TPageLayout layout(ComposedDocument(plan));
    QCOMPARE(layout.pageCount(), pages);
    for (int step = 1; step <= 15; ++step) {
        QCOMPARE(layout.pagesOf(StepBlock(step)).size(), 1);
        // With the step on one page, back() is its heading row's line count there: exactly one
        // line.
        QCOMPARE(LinesPerPage(layout, StepBlock(step), 0).back(), 1); // the heading
        // The first 40 characters of the answer are enough to show which answer the row holds.
        QVERIFY(JoinedText(BodyLines(layout, StepBlock(step), 1))
                    .startsWith(plan.answers[step - 1].left(40)));
    }
    QCOMPARE(layout.page(0).pictures.size(), 1);
    // The logo keeps the size SampleLogo gives it: 3422 x 1875 twips.
    QCOMPARE(layout.page(0).pictures.front().rect.size(), QSizeF(3422, 1875));
    for (int i = 0; i < layout.pageCount(); ++i) {
        const TPage& page = layout.page(i);
        QCOMPARE(page.text(TRegion::Header), plan.header + u' ');
        // The empty first string is the 3-point spacer paragraph; the page line counts from 1 to
        // the total.
        QCOMPARE(page.text(TRegion::Footer).split(u'\n'),
                 QStringList({QString(), QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages),
                              plan.footer1, plan.footer2}));
    }
}

void TestLayout::stepTablesNeverStraddlePages_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QList<int>>("words"); // per answer, repeated over the fifteen steps
    QTest::newRow("nominal: Normal, 300 words") << 1 << QList<int>{300};
    QTest::newRow("nominal: Small, mixed lengths") << 0 << QList<int>{40, 700, 5, 250, 900};
    QTest::newRow("nominal: Large, mixed lengths") << 2 << QList<int>{120, 600, 0, 350};
    QTest::newRow("boundary: all answers empty") << 1 << QList<int>{0};
}

void TestLayout::stepTablesNeverStraddlePages()
{
    QFETCH(int, fontSize);
    QFETCH(QList<int>, words);
    TSamplePlan plan = SamplePlan(0);
    plan.fontSize = fontSize;
    // Lengths repeat over the steps: with {40, 700, 5, 250, 900}, step index 5 takes 5 % 5 = 0, so
    // 40 words.
    for (int step = 0; step < 15; ++step)
        plan.answers[step] = SampleWords(words[step % words.size()], step);
    const TPageLayout layout(SampleDocument(plan));
    for (int step = 1; step <= 15; ++step) {
        const QList<int> pages = layout.pagesOf(StepBlock(step));
        QVERIFY2(pages.size() == 1,
                 qPrintable(QStringLiteral("step %1 on pages %2").arg(step).arg(pages.size())));
        QCOMPARE(LinesPerPage(layout, StepBlock(step), 0).back(), 1); // the heading
    }
}

void TestLayout::longAnswerFlowsWithItsHeading()
{
    TSamplePlan plan = SamplePlan(300);
    // Index 3 is step 4, whose block is StepBlock(4) = 13.
    plan.answers[3] = SampleWords(3600, 4); // step 4: about three pages
    const TPageLayout layout(SampleDocument(plan));
    const int block = StepBlock(4);
    const QList<int> pages = layout.pagesOf(block);
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages.back() - pages.front(), 2);
    // The heading row's trimmed counts end on the block's first page, so the heading is not
    // repeated on the pages after.
    QCOMPARE(LinesPerPage(layout, block, 0).size(), pages.front() + 1); // heading on the first
    for (const int page : pages) {
        // On each page the table's part is closed by borders above and below its lines (a
        // border is centred on the cell's edge).
        qreal top = 1e9, bottom = -1e9;
        // top and bottom start at opposite extremes, so the first matching line sets both.
        for (const TPlacedLine& line : layout.page(page).lines) {
            if (line.source.block == block && line.source.region == TRegion::Body) {
                top = std::min(top, line.rect().top());
                bottom = std::max(bottom, line.rect().bottom());
            }
        }
        QVERIFY(top < bottom);
        bool closedAbove = false, closedBelow = false;
        for (const TPlacedBox& box : layout.page(page).boxes) {
            // Only this block's borders at least 10000 twips wide are kept: the horizontal edges
            // across the cell, not the narrow vertical ones.
            if (box.source.block != block || box.kind != TPlacedBox::TKind::Border ||
                box.rect.width() < 10000)
                continue;
            // A border whose centre is at or above the topmost line closes the part above; 0.01
            // absorbs rounding below.
            closedAbove |= box.rect.center().y() <= top;
            closedBelow |= box.rect.center().y() >= bottom - 0.01;
        }
        QVERIFY2(closedAbove && closedBelow, qPrintable(QString::number(page)));
        QVERIFY(bottom <= layout.page(page).body.bottom());
    }
    // The next step starts below the long one's end, on the same page.
    QCOMPARE(layout.pagesOf(StepBlock(5)).front(), pages.back());
}

void TestLayout::longAnswerKeepsEveryWord()
{
    TSamplePlan plan = SamplePlan(100);
    const QString answer = SampleWords(6000, 9);
    // Index 8 is step 9; 6000 words flow over several pages.
    plan.answers[8] = answer;
    const TPageLayout layout(SampleDocument(plan));
    QString expected = answer;
    // Line breaks in the answer end lines rather than appearing in their text, so they are removed
    // from the expected text.
    expected.remove(u'\n');
    QCOMPARE(JoinedText(BodyLines(layout, StepBlock(9), 1)), expected);
}

void TestLayout::pageNumbersOnEveryPage()
{
    TSamplePlan plan = SamplePlan(300);
    plan.answers[3] = SampleWords(2500, 4);
    const TPageLayout layout(SampleDocument(plan));
    // 2500 words in step 4 push the plan to at least three pages, so the field changes from page
    // to page.
    QVERIFY(layout.pageCount() >= 3);
    for (int i = 0; i < layout.pageCount(); ++i) {
        const QString expected = QStringLiteral("Page %1 of %2").arg(i + 1).arg(layout.pageCount());
        QVERIFY2(layout.page(i).text(TRegion::Footer).contains(expected), qPrintable(expected));
    }
}

void TestLayout::headerAndFooterOnEveryPage()
{
    const TSamplePlan plan = SamplePlan(600);
    const TPageLayout layout(SampleDocument(plan));
    QVERIFY(layout.pageCount() >= 8);
    for (int i = 0; i < layout.pageCount(); ++i) {
        QCOMPARE(layout.page(i).text(TRegion::Header), plan.header + u' ');
        const QStringList footer = layout.page(i).text(TRegion::Footer).split(u'\n');
        QCOMPARE(footer.size(), 4);
        QCOMPARE(footer[2], plan.footer1);
        QCOMPARE(footer[3], plan.footer2);
    }
}

void TestLayout::headerAndFooterStandAtTheirDistances()
{
    const TPageLayout layout(SampleDocument(SamplePlan(300)));
    for (int i = 0; i < layout.pageCount(); ++i) {
        const TPage& page = layout.page(i);
        qreal headerBottom = 0, footerTop = 1e9, footerBottom = 0;
        for (const TPlacedLine& line : page.lines) {
            if (line.source.region == TRegion::Header) {
                // Each header line starts exactly at the header distance of 720 twips.
                QCOMPARE(line.rect().top(), 720.0);
                headerBottom = std::max(headerBottom, line.rect().bottom());
            } else if (line.source.region == TRegion::Footer) {
                footerTop = std::min(footerTop, line.rect().top());
                footerBottom = std::max(footerBottom, line.rect().bottom());
            } else {
                // Body lines sit below the header lines placed before them and end within the
                // body, allowing 0.01 for rounding.
                QVERIFY(line.rect().top() >= headerBottom);
                QVERIFY(line.rect().bottom() <= page.body.bottom() + 0.01);
            }
        }
        // The page height of 16838 less the footer distance of 720 puts the footer's last line
        // ending at 16118, within half a twip.
        QVERIFY(qAbs(footerBottom - (16838 - 720)) < 0.5);
        QVERIFY(page.body.top() >= headerBottom);
        QVERIFY(page.body.bottom() <= footerTop);
    }
}

void TestLayout::tallHeaderAndFooterPushTheBody()
{
    TDocument document = SampleDocument(SamplePlan(300));
    // Five 12-point lines are added below the header and above the footer.
    for (int i = 0; i < 5; ++i) {
        document.header.append(SampleParagraph(QStringLiteral("header line"), 12));
        document.footer.prepend(SampleParagraph(QStringLiteral("footer line"), 12));
    }
    const TPageLayout layout(document);
    const qreal line12 = LineHeight(12);
    const TPage& page = layout.page(1);
    // The second page is checked, one that only the page loop itself gives a header and footer.
    QVERIFY(page.body.top() > 720 + 5 * line12);
    QVERIFY(page.body.bottom() < 16838 - 720 - 5 * line12);
    for (const TPlacedLine& line : page.lines) {
        if (line.source.region == TRegion::Header)
            QVERIFY(line.rect().bottom() <= page.body.top() + 0.01);
        if (line.source.region == TRegion::Footer)
            QVERIFY(line.rect().top() >= page.body.bottom() - 0.01);
    }
}

void TestLayout::widowsAndOrphans_data()
{
    QTest::addColumn<int>("filler"); // lines before the paragraph, on a page of ten lines
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("inTable"); // the paragraph alone in a table's cell
    QTest::addColumn<QList<int>>("perPage");
    QTest::newRow("nominal: fits") << 7 << 3 << false << QList<int>{3};
    // One line of room: a first line alone at the foot would be an orphan, so all five lines move.
    QTest::newRow("orphan: one line of room, moves") << 9 << 5 << false << QList<int>{0, 5};
    // Splitting two and one would leave the last line alone at the top of the next page, so all
    // three move.
    QTest::newRow("widow: three lines, two of room, moves") << 8 << 3 << false << QList<int>{0, 3};
    // Four lines with three of room split two and two rather than three and one.
    QTest::newRow("widow: four lines, three of room, two each")
        << 7 << 4 << false << QList<int>{2, 2};
    QTest::newRow("nominal: four lines, two of room") << 8 << 4 << false << QList<int>{2, 2};
    QTest::newRow("nominal: split") << 5 << 12 << false << QList<int>{5, 7};
    // One line of room is refused, and ten on the next page would leave a single line after, so
    // the split is 9 and 2.
    QTest::newRow("widow over three pages") << 9 << 11 << false << QList<int>{0, 9, 2};
    // 21 lines from the top would split 10, 10, 1; one line moves back to give 10, 9, 2.
    QTest::newRow("widow from the top") << 0 << 21 << false << QList<int>{10, 9, 2};
    // A two-line paragraph cannot split without a widow or an orphan, so it always moves whole.
    QTest::newRow("boundary: two lines never split") << 9 << 2 << false << QList<int>{0, 2};
    // Unlike the paragraph row above, a table's line group that fits on the next page moves whole.
    QTest::newRow("table: one that fits moves whole") << 8 << 4 << true << QList<int>{0, 4};
    QTest::newRow("table: a tall one splits") << 5 << 14 << true << QList<int>{5, 9};
    QTest::newRow("table orphan: a tall one starts on the next page")
        << 9 << 11 << true << QList<int>{0, 9, 2};
    // A table at the top of the page still gives one line up, 9 and 2, so its last line does not
    // stand alone.
    QTest::newRow("table widow: last line not alone") << 0 << 11 << true << QList<int>{9, 2};
}

void TestLayout::widowsAndOrphans()
{
    QFETCH(int, filler);
    QFETCH(int, lines);
    QFETCH(bool, inTable);
    QFETCH(QList<int>, perPage);
    TDocument document = TenLinePage();
    // With no filler the measured paragraph is the only block.
    if (filler > 0)
        document.body.append(SampleParagraph(Lines(filler), 12));
    if (inTable)
        document.body.append(PlainTable(Lines(lines)));
    else
        document.body.append(SampleParagraph(Lines(lines), 12));
    const TPageLayout layout(document);
    // The measured paragraph or table is always the last block.
    QCOMPARE(LinesPerPage(layout, int(document.body.size() - 1)), perPage);
}

// A row set in parts over several pages: the cell that its first part finishes goes on as an
// empty, shaded box beside the rest of the other cell.
void TestLayout::finishedCellGoesOnEmpty()
{
    TDocument document = TenLinePage();
    TTable table = PlainTable(Lines(25));
    TTableCell shortCell = table.rows[0].cells[0];
    // The second cell starts at the first cell's edge of 5000 and ends at 8000.
    shortCell.rightEdge = 8000;
    shortCell.shading = QColor(192, 192, 192);
    shortCell.paragraphs = {SampleParagraph(QStringLiteral("short"), 12)};
    table.rows[0].cells.append(shortCell);
    document.body = {table};
    const TPageLayout layout(document);
    QCOMPARE(layout.pageCount(), 3);
    // Counts placed items of either kind, lines or boxes, whose source cell matches.
    const auto inCell = [](const auto& placed, int cell) {
        return int(std::count_if(placed.begin(), placed.end(),
                                 [cell](const auto& item) { return item.source.cell == cell; }));
    };
    // 25 lines on ten-line pages: 10, 10 and 5.
    const QList<int> longLines = {10, 10, 5};
    for (int i = 0; i < layout.pageCount(); ++i) {
        const TPage& page = layout.page(i);
        QCOMPARE(inCell(page.lines, 0), longLines[i]);
        QCOMPARE(inCell(page.lines, 1), i == 0 ? 1 : 0);
        QCOMPARE(inCell(page.boxes, 1), 1); // its shading
    }
}

void TestLayout::logoBoxInTitleBlock()
{
    const TPageLayout layout(SampleDocument(SamplePlan(300)));
    QCOMPARE(layout.page(0).pictures.size(), 1);
    const TPlacedPicture& logo = layout.page(0).pictures.front();
    QCOMPARE(logo.rect.size(), QSizeF(3422, 1875));
    QCOMPARE(logo.source.block, TitleBlock);
    QCOMPARE(logo.source.cell, 1);
    QCOMPARE(logo.image.size(), QSize(250, 137));
    // 720 + 10466 * 3251 / 5000 in integer arithmetic is 7524, the left cell's right edge.
    QVERIFY(logo.rect.left() >= 720 + 10466 * 3251 / 5000);
    QVERIFY(logo.rect.right() <= 11906 - 720);
    for (int i = 1; i < layout.pageCount(); ++i)
        QVERIFY(layout.page(i).pictures.isEmpty());
}

void TestLayout::wideLogoShrinksToItsCell()
{
    TDocument document = SampleDocument(SamplePlan(10));
    TTable& title = std::get<TTable>(document.body[TitleBlock]);
    TPicture& picture = *title.rows[0].cells[1].paragraphs[0].runs[0].picture;
    // With a height of 1875, 7500 twips is four times as wide, wider than the right cell of about
    // 3662 twips; it must shrink without changing its ratio.
    picture.widthTwips = 7500; // four times as wide as high
    const TPageLayout layout(document);
    const QRectF rect = layout.page(0).pictures.front().rect;
    QVERIFY(rect.right() <= 11906 - 720 + 0.01);
    QVERIFY(qAbs(rect.width() / rect.height() - 4.0) < 0.001);
}

void TestLayout::percentageCellWidths()
{
    TDocument document = SampleDocument(SamplePlan(10));
    TTable& title = std::get<TTable>(document.body[TitleBlock]);
    for (TTableCell& cell : title.rows[0].cells)
        cell.rightEdge = 0; // only the preferred widths, 65 % and 35 %
    const TPageLayout layout(document);
    const QRectF logo = layout.page(0).pictures.front().rect;
    // 3251 / 5000 = 0.6502, so the left cell is 10466 * 0.6502, about 6805 twips wide.
    QVERIFY(logo.left() >= 720 + 10466 * 0.6502 - 0.01);
    const QList<TPlacedLine> labels = BodyLines(layout, TitleBlock);
    // The first label line takes the full width of the unpadded left cell.
    QCOMPARE(labels.front().rect().width(), 10466 * 0.6502);
}

void TestLayout::lineBreaksStayInTheParagraph()
{
    TSamplePlan plan = SamplePlan(10);
    // \n, \r\n and a blank line: four lines, with \r\n counting as one break.
    plan.answers[0] = QStringLiteral("First line\nSecond line\r\n\nFourth line");
    const TPageLayout layout(SampleDocument(plan));
    const QList<TPlacedLine> lines = BodyLines(layout, StepBlock(1), 1);
    QStringList texts;
    for (const TPlacedLine& line : lines)
        texts.append(line.text());
    QCOMPARE(texts, QStringList({"First line", "Second line", "", "Fourth line"}));
    // Every line, the blank one included, belongs to one paragraph.
    QCOMPARE(lines[0].paragraph, lines[3].paragraph);
}

void TestLayout::longParagraphBreaksAsAWhole_data()
{
    QTest::addColumn<QString>("text");
    // 40000 words in 9-point Arial at 8000 twips give well over 500 lines.
    QTest::newRow("nominal: a long answer of many lines") << SampleWords(40000, 3);
    QTest::newRow("robustness: a long answer without a line break")
        << SampleWords(40000, 5).replace(u'\n', u' ');
    QTest::newRow("robustness: line breaks in a row")
        << SampleWords(12000, 6).replace(QStringLiteral(".\n"), QStringLiteral(".\n\n\n"));
}

// However a long paragraph is laid out inside, its lines break as one QTextLayout over its whole
// text breaks them, which is how the pages of every plan were set before.
void TestLayout::longParagraphBreaksAsAWhole()
{
    QFETCH(QString, text);
    const TParagraph paragraph = SampleParagraph(text, 9);
    constexpr qreal Width = 8000;
    QString whole = text;
    // QTextLayout breaks at LineSeparator; it is removed again from each expected line, since
    // layout lines carry no break character.
    whole.replace(u'\n', QChar::LineSeparator);
    QTextLayout reference(whole, LayoutFont(paragraph.markFormat));
    QTextOption option;
    // Breaks at word boundaries, or inside a word longer than the line, with design metrics so
    // widths are not rounded to device pixels.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    reference.setTextOption(option);
    // One format spans the whole text, with the font of the paragraph's single run.
    reference.setFormats({{0, int(whole.size()), [&] {
                               QTextCharFormat format;
                               format.setFont(LayoutFont(paragraph.runs.front().format));
                               return format;
                           }()}});
    QStringList expected;
    reference.beginLayout();
    for (QTextLine line = reference.createLine(); line.isValid(); line = reference.createLine()) {
        line.setLineWidth(Width);
        expected.append(
            whole.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
    }
    reference.endLayout();

    TLayoutStore store;
    // The empty braces are the last argument, passed with nothing in it.
    const TParagraphLayout& layout = store.paragraph(paragraph, Width, {});
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i)
        lines.append(layout.lineText(i));
    // Guards that the text really spans hundreds of lines before the comparison.
    QVERIFY(lines.size() > 500);
    QCOMPARE(lines.size(), expected.size());
    QCOMPARE(lines, expected);
}

void TestLayout::anyScriptKeepsItsText()
{
    const QString text = QString::fromUtf8(
        "Ünïcödé façade, Ελληνικά, Русский текст, עברית מימין לשמאל, العربية, 中文字符, "
        "日本語のテキスト, 한국어, emoji 😀🎉, combining e\u0301 and a very long "
        "word: Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichenherstellungsbetrieb");
    TSamplePlan plan = SamplePlan(10);
    // Three copies joined by spaces; the long German word must break inside itself.
    plan.answers[6] = text + u' ' + text + u' ' + text;
    const TPageLayout layout(SampleDocument(plan));
    const QList<TPlacedLine> lines = BodyLines(layout, StepBlock(7), 1);
    QVERIFY(lines.size() >= 3);
    QCOMPARE(JoinedText(lines), plan.answers[6]);
    for (const TPlacedLine& line : lines)
        QVERIFY(line.rect().width() <= 10490 - 226);
}

void TestLayout::sharedRunFormatsKeepTheirDifferences_data()
{
    QTest::addColumn<TCharFormat>("other");
    TCharFormat format;
    format.fontFamily = QStringLiteral("Times New Roman");
    QTest::newRow("family") << format;
    format = {};
    format.halfPoints = 20;
    QTest::newRow("size") << format;
    format = {};
    format.bold = true;
    QTest::newRow("bold") << format;
    format = {};
    format.italic = true;
    QTest::newRow("italic") << format;
    format = {};
    format.underline = true;
    QTest::newRow("underline") << format;
    format = {};
    format.color = QColor(0x80, 0, 0);
    QTest::newRow("colour") << format;
}

// Runs of one format share its character format; a run that differs in any one property gets
// its own, whichever of the two a paragraph asked for first.
void TestLayout::sharedRunFormatsKeepTheirDifferences()
{
    QFETCH(TCharFormat, other);
    TLayoutStore store;
    // Each format is asked for twice, so equal inputs must give equal formats whichever was asked
    // for first.
    const QTextCharFormat plain = store.charFormat(TCharFormat());
    const QTextCharFormat different = store.charFormat(other);
    QVERIFY(different != plain);
    QCOMPARE(store.charFormat(TCharFormat()), plain);
    QCOMPARE(store.charFormat(other), different);
    QCOMPARE(different.font().families(), QStringList{other.fontFamily});
    // The pixel size is in twips: 20 half-points are 10 points, or 200 twips.
    QCOMPARE(different.font().pixelSize(), other.halfPoints * 10);
    QCOMPARE(different.font().bold(), other.bold);
    QCOMPARE(different.font().italic(), other.italic);
    QCOMPARE(different.font().underline(), other.underline);
    QCOMPARE(different.foreground().color(), other.color);
}

void TestLayout::fieldsShowPageNumbersOnlyInHeaderAndFooter()
{
    TDocument document = SampleDocument(SamplePlan(600));
    TParagraph paragraph = SampleParagraph(QStringLiteral("See page "), 9);
    TRun field = paragraph.runs.front();
    // In the body the field keeps its own text "7"; page numbers replace field text only in the
    // header and footer.
    field.text = QStringLiteral("7");
    field.field.kind = TField::TKind::Page;
    paragraph.runs.append(field);
    document.body.prepend(paragraph);
    const TPageLayout layout(document);
    QCOMPARE(BodyLines(layout, 0).front().text(), QStringLiteral("See page 7"));
}

void TestLayout::degenerateDocuments_data()
{
    QTest::addColumn<TDocument>("document");
    QTest::addColumn<int>("maximumPages");

    // Each row gives the most pages its document may take; at least one page is always required.
    QTest::newRow("robustness: empty document") << TDocument{} << 1;

    TDocument emptyTables;
    emptyTables.body = {TTable{}, PlainTable({})};
    std::get<TTable>(emptyTables.body[1]).rows[0].cells[0].paragraphs.clear();
    // A table of one row without cells, after one without rows and one whose cell has no
    // paragraphs.
    emptyTables.body.append(TTable{{TTableRow{}}});
    QTest::newRow("robustness: tables without rows, cells or paragraphs") << emptyTables << 1;

    TDocument pictures;
    TParagraph paragraph = SampleParagraph(QStringLiteral("before"), 9);
    TRun broken;
    // JPEG-marked bytes that are not a picture, a default TPicture, and the logo set 40000 twips
    // tall, taller than any page.
    broken.picture = TPicture{TPicture::TFormat::Jpeg, "not a picture", 10, 10, 2000, 2000};
    TRun empty;
    empty.picture = TPicture{};
    TRun tall;
    tall.picture = SampleLogo();
    tall.picture->heightTwips = 40000;
    paragraph.runs += {broken, empty, tall};
    pictures.body = {paragraph, paragraph};
    QTest::newRow("robustness: broken, empty and too tall pictures") << pictures << 4;

    TDocument odd;
    odd.body = {SampleParagraph(QString(5000, u'x'), 9)};
    // A negative run size, a zero mark size and no font family, on a 5000-character word without
    // spaces.
    std::get<TParagraph>(odd.body[0]).runs[0].format.halfPoints = -4;
    std::get<TParagraph>(odd.body[0]).markFormat.halfPoints = 0;
    std::get<TParagraph>(odd.body[0]).runs[0].format.fontFamily.clear();
    QTest::newRow("robustness: no font size, no font name, one endless word") << odd << 2;

    TDocument narrow;
    // Margins of 8000 each add to 16000, more than the page width of 11906.
    narrow.section.marginLeft = narrow.section.marginRight = 8000;
    narrow.body = {SampleParagraph(QStringLiteral("words that cannot fit"), 9)};
    QTest::newRow("robustness: margins wider than the paper") << narrow << 2;

    TDocument noPaper = SampleDocument(SamplePlan(10));
    // Zero width, negative height, a negative left margin and a footer distance far beyond the
    // page.
    noPaper.section.pageWidth = 0;
    noPaper.section.pageHeight = -5;
    noPaper.section.marginLeft = -3000;
    noPaper.section.footerDistance = 1000000;
    QTest::newRow("robustness: no paper, negative and huge margins") << noPaper << 20;

    TDocument topHeavy = SampleDocument(SamplePlan(300));
    // Eighty 12-point header lines are taller than the page.
    for (int i = 0; i < 80; ++i)
        topHeavy.header.append(SampleParagraph(QStringLiteral("header"), 12));
    QTest::newRow("robustness: header taller than the page") << topHeavy << 80;
}

void TestLayout::degenerateDocuments()
{
    QFETCH(TDocument, document);
    QFETCH(int, maximumPages);
    const TDocumentRenderer renderer(document);
    QVERIFY(renderer.pageCount() >= 1);
    QVERIFY(renderer.pageCount() <= maximumPages);
    // Painting each page must run through; the images are discarded.
    for (int i = 0; i < renderer.pageCount(); ++i)
        PaintedPage(renderer, i);
}

void TestLayout::paintsOnAnyResolution()
{
    const TDocumentRenderer renderer(SampleDocument(SamplePlan(300)));
    const QImage coarse = PaintedPage(renderer, 0);
    QVERIFY(NonWhitePixels(coarse) > 500);
    // 330 x 468 at twice the dots per metre of PaintedPage: the same page at 40 dots per inch.
    QImage fine(330, 468, QImage::Format_RGB32); // twice the resolution
    fine.setDotsPerMeterX(2 * 787);
    fine.setDotsPerMeterY(2 * 787);
    fine.fill(Qt::white);
    QPainter painter(&fine);
    renderer.paintPage(0, painter);
    painter.end();
    // The same page, only finer: its ink covers about four times as many pixels.
    const double ratio = double(NonWhitePixels(fine)) / NonWhitePixels(coarse);
    // Doubling both axes gives about four times the ink; the bounds leave room for anti-aliasing
    // and hinting.
    QVERIFY2(ratio > 2.5 && ratio < 5, qPrintable(QString::number(ratio)));
}

KOVA_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
