/*
 * Checks that each of the three RTF templates parses into the expected document: the section
 * values fixed by the a4 constant, a one-paragraph header, a four-paragraph footer, a two-cell
 * title table and fifteen two-row step tables separated by empty paragraphs. Each data row gives a
 * template the point sizes S, N and spacer. The private verify helpers compare each part against
 * formats that arial() builds from those sizes. Templates load from Qt resources, and any read or
 * parse failure stops the whole run through qFatal rather than failing one row.
 */
#include "document/rtf/RtfReader.h"
#include "tests/document/RtfTestSupport.h"
#include "tests/support/TestHome.h"

#include <QFile>

using namespace RtfTest;

namespace {

const QColor Black(0, 0, 0);
const QColor Grey(128, 128, 128);
const QColor Silver(192, 192, 192);

// Reads template <number>.rtf under the ':/templates' resource prefix. A missing resource or a
// reader error ends the test program with qFatal, so a broken template never yields a partial
// document.
TDocument readTemplate(int number)
{
    QFile file(QStringLiteral(":/templates/%1.rtf").arg(number));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("template %d missing", number);
    const TRtfReadResult result = TRtfReader::Read(file.readAll());
    if (result.error)
        qFatal("template %d: %s", number, qPrintable(result.error->text()));
    return result.document;
}

// Builds the run format the templates use: Arial, the size in points stored as half points (9
// points gives halfPoints 18), and the given bold and colour. Every other TCharFormat field keeps
// its default, and the comparisons below compare the whole format, so any extra attribute set in a
// template fails them.
TCharFormat arial(int points, bool bold = false, QColor colour = Black)
{
    TCharFormat format;
    format.fontFamily = QStringLiteral("Arial");
    format.halfPoints = points * 2;
    format.bold = bold;
    format.color = colour;
    return format;
}

// An empty paragraph whose mark sets its height.
void verifyEmpty(const TBlock& block, const TCharFormat& mark)
{
    // std::get_if yields null when the block is a table, and QVERIFY then reports it.
    const TParagraph* paragraph = std::get_if<TParagraph>(&block);
    QVERIFY(paragraph);
    QVERIFY(paragraph->runs.isEmpty());
    QCOMPARE(paragraph->markFormat, mark);
    // The paragraph format must equal a default one, so no spacing or alignment may be set.
    QCOMPARE(paragraph->format, TParagraphFormat());
}

// One paragraph holding one run of text.
void verifyText(const TParagraph& paragraph, const QString& text, const TCharFormat& format,
                int spaceBefore = 0, int spaceAfter = 0)
{
    // Exactly one run is required, so text that the reader splits across runs fails here even if
    // it reads the same.
    QCOMPARE(paragraph.runs.size(), 1);
    QCOMPARE(paragraph.runs[0].text, text);
    QCOMPARE(paragraph.runs[0].format, format);
    QCOMPARE(paragraph.format.spaceBefore, spaceBefore);
    QCOMPARE(paragraph.format.spaceAfter, spaceAfter);
    QCOMPARE(paragraph.format.alignment, TAlignment::Left);
}

// Checks a step-table cell: its fixed right edge and padding, four single black borders of width
// 10, the given shading (Silver for a heading, none for an answer) and exactly one paragraph,
// which verifyStepTable then reads as paragraphs[0].
void verifyStepCell(const TTableCell& cell, std::optional<QColor> shading)
{
    QCOMPARE(cell.rightEdge, 10490);
    QCOMPARE(cell.paddingLeft, 113);
    QCOMPARE(cell.paddingRight, 113);
    const TBorder single{10, Black};
    QCOMPARE(cell.borderLeft, single);
    QCOMPARE(cell.borderTop, single);
    QCOMPARE(cell.borderRight, single);
    QCOMPARE(cell.borderBottom, single);
    QCOMPARE(cell.shading, shading);
    QCOMPARE(cell.paragraphs.size(), 1);
}

// Step headings in order. verifyStepTable takes entry step - 1, so step 1 is index 0. Step 8 is
// built with fromUtf8 because it holds a non-ASCII apostrophe.
const QStringList Headings = {"Step 1: Desired Result",
                              "Step 2: Value",
                              "Step 3: Consequences",
                              "Step 4: Target Audience(s)",
                              "Step 5: What do they currently think and do?",
                              "Step 6: What do we want them to think and do?",
                              "Step 7: Personality",
                              QString::fromUtf8("Step 8: What\u2019s the story?"),
                              "Step 9: Single Minded Proposition (One Big Thing)",
                              "Step 10: Customer Benefit",
                              "Step 11: Communication",
                              "Step 12: Measurement",
                              "Step 13: Investment",
                              "Step 14: Resources",
                              "Step 15: Actions"};

} // namespace

class TestTemplates : public QObject
{
    Q_OBJECT

private slots:
    void templates_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("S"); // labels, author, date, headings, answers
        QTest::addColumn<int>("N"); // plan name
        QTest::addColumn<int>("spacer");
        // S, N and spacer are point sizes that arial() doubles, so template 100 expects labels of
        // 14 half points and a plan name of 18.
        QTest::newRow("nominal: 100 Small") << 100 << 7 << 9 << 4;
        QTest::newRow("nominal: 101 Normal") << 101 << 9 << 11 << 6;
        QTest::newRow("nominal: 102 Large") << 102 << 11 << 14 << 8;
    }

    void templates()
    {
        QFETCH(int, number);
        QFETCH(int, S);
        QFETCH(int, N);
        QFETCH(int, spacer);
        const TDocument document = readTemplate(number);

        const TSection a4{11906, 16838, 720, 720, 720, 720, 720, 720};
        QCOMPARE(document.section, a4);
        verifyHeaderAndFooter(document);
        verifyTitleBlock(document, S, N, spacer);

        // Empty paragraph, title block, two bold gaps, then per step a table and its gap.
        const QList<TBlock>& body = document.body;
        // 1 + 1 + 2 + 15 * 3 - 1 = 48 blocks. The last step is followed by one closing paragraph
        // instead of two gaps, hence the - 1.
        QCOMPARE(body.size(), 1 + 1 + 2 + 15 * 3 - 1);
        verifyEmpty(body[0], arial(9));
        verifyEmpty(body[2], arial(9, true));
        verifyEmpty(body[3], arial(9, true));
        for (int step = 1; step <= 15; ++step) {
            // Each step takes three blocks, counting from index 4: step 1 sits at 4, step 15 at
            // 46, and its single trailing paragraph at 47, the last block.
            const qsizetype at = 4 + (step - 1) * 3;
            // std::get throws std::bad_variant_access if the block is not a table.
            verifyStepTable(std::get<TTable>(body[at]), step, S);
            if (step < 15) {
                verifyEmpty(body[at + 1], arial(9, true));
                verifyEmpty(body[at + 2], arial(9, true));
            } else {
                // The closing paragraph differs from the gaps: it is 12 points and not bold.
                verifyEmpty(body[at + 1], arial(12));
            }
        }
    }

private:
    void verifyHeaderAndFooter(const TDocument& document)
    {
        QCOMPARE(document.header.size(), 1);
        const TParagraph header = std::get<TParagraph>(document.header[0]);
        QCOMPARE(header.runs.size(), 2);
        QCOMPARE(header.runs[0].text, QStringLiteral("<#header>"));
        QCOMPARE(header.runs[0].format, arial(6));
        QCOMPARE(header.runs[1].text, QStringLiteral(" "));
        // Only the size of the trailing space run is checked: 6 half points, that is 3 points. Its
        // other attributes are left free.
        QCOMPARE(header.runs[1].format.halfPoints, 6);

        // Lines renders each footer paragraph as text, with fields shown as {PAGE} and {NUMPAGES}.
        // The first footer paragraph is empty.
        QCOMPARE(Lines(document.footer),
                 (QStringList{"", "Page {PAGE} of {NUMPAGES}", "<#footer1>", "<#footer2>"}));
        verifyEmpty(document.footer[0], arial(3));
        // mid(1) skips the empty first paragraph, which verifyEmpty has already checked with its
        // 3-point mark.
        for (const TParagraph& line : Paragraphs(document.footer).mid(1)) {
            for (const TRun& run : line.runs)
                QCOMPARE(run.format, arial(6));
        }
    }

    void verifyTitleBlock(const TDocument& document, int S, int N, int spacer)
    {
        const TTable title = std::get<TTable>(document.body[1]);
        QCOMPARE(title.rows.size(), 1);
        const QList<TTableCell>& cells = title.rows[0].cells;
        QCOMPARE(cells.size(), 2);
        // Preferred widths are in fiftieths of a percent: 3251 + 1749 = 5000, which is 100
        // percent.
        const TCellWidth left{TCellWidth::TUnit::FiftiethsOfPercent, 3251};
        const TCellWidth right{TCellWidth::TUnit::FiftiethsOfPercent, 1749};
        QCOMPARE(cells[0].preferredWidth, left);
        QCOMPARE(cells[1].preferredWidth, right);
        QCOMPARE(cells[1].rightEdge, 11906 - 720 - 720); // as wide as the text area
        for (const TTableCell& cell : cells) {
            QCOMPARE(cell.verticalAlignment, TVerticalAlignment::Top);
            // A sum of zero over the four widths checks that no side of a title cell has a border.
            QCOMPARE(cell.borderTop.width + cell.borderLeft.width + cell.borderRight.width +
                         cell.borderBottom.width,
                     0);
            QCOMPARE(cell.shading, std::nullopt);
        }

        const QList<TParagraph>& lines = cells[0].paragraphs;
        QCOMPARE(lines.size(), 8);
        verifyText(lines[0], "Marketing Plan:", arial(S, false, Grey));
        verifyText(lines[1], "<#planName>", arial(N, true));
        verifyEmpty(lines[2], arial(spacer));
        verifyText(lines[3], "Author / Contributors:", arial(S, false, Grey));
        verifyText(lines[4], "<#planAuthor>", arial(S));
        verifyEmpty(lines[5], arial(spacer));
        verifyText(lines[6], "Marketing Plan created on:", arial(S, false, Grey));
        verifyText(lines[7], "<#planDateCreated>", arial(S));
        QCOMPARE(cells[1].paragraphs.size(), 1);
        verifyText(cells[1].paragraphs[0], "<#logo>", arial(9));
    }

    void verifyStepTable(const TTable& table, int step, int S)
    {
        QCOMPARE(table.rows.size(), 2);
        for (const TTableRow& row : table.rows) {
            QCOMPARE(row.leftEdge, 0);
            QCOMPARE(row.cells.size(), 1);
        }
        const TTableCell& heading = table.rows[0].cells[0];
        verifyStepCell(heading, Silver);
        // A heading has 60 of space both before and after. The answer below has 60 before only.
        verifyText(heading.paragraphs[0], Headings[step - 1], arial(S, true), 60, 60);
        const TTableCell& answer = table.rows[1].cells[0];
        verifyStepCell(answer, std::nullopt);
        verifyText(answer.paragraphs[0], QStringLiteral("<#planStep%1>").arg(step), arial(S), 60);
    }
};

KOVA_TEST_MAIN(TestTemplates)
#include "tst_templates.moc"
