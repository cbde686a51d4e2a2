/*
 * Flattens parsed documents for assertions. Blocks become paragraphs in reading order, with tables
 * unrolled row by row and cell by cell. Paragraphs become lines with placeholders for fields and
 * pictures, and tables can be picked out alone. RTF bytes can be read straight to the first body
 * line. The file also adds data rows of texts that are hard to escape, and encodes or fills test
 * images.
 */
#include "tests/document/RtfTestSupport.h"

#include "document/rtf/RtfReader.h"

#include <QBuffer>
#include <QtTest>

namespace RtfTest {

QString ParagraphText(const TParagraph& paragraph)
{
    QString text;
    for (const TRun& run : paragraph.runs) {
        // A picture is checked first, so a run with a picture and a field shows {PICTURE}; a run
        // of no field kind falls through to its text.
        if (run.picture)
            text += QStringLiteral("{PICTURE}");
        else if (run.field.kind == TField::TKind::Page)
            text += QStringLiteral("{PAGE}");
        else if (run.field.kind == TField::TKind::NumPages)
            text += QStringLiteral("{NUMPAGES}");
        else if (run.field.kind == TField::TKind::Merge)
            text += QStringLiteral("{MERGE:%1}").arg(run.field.name);
        else
            text += run.text;
    }
    return text;
}

QList<TParagraph> Paragraphs(const QList<TBlock>& blocks)
{
    QList<TParagraph> result;
    for (const TBlock& block : blocks) {
        // Any block that is not a paragraph is read as a table; std::get throws bad_variant_access
        // if it holds another alternative.
        if (const auto* paragraph = std::get_if<TParagraph>(&block)) {
            result << *paragraph;
            continue;
        }
        for (const TTableRow& row : std::get<TTable>(block).rows) {
            for (const TTableCell& cell : row.cells)
                result << cell.paragraphs;
        }
    }
    return result;
}

QStringList Lines(const QList<TParagraph>& paragraphs)
{
    QStringList lines;
    for (const TParagraph& paragraph : paragraphs)
        lines << ParagraphText(paragraph);
    return lines;
}

QStringList Lines(const QList<TBlock>& blocks)
{
    return Lines(Paragraphs(blocks));
}

QList<TTable> Tables(const QList<TBlock>& blocks)
{
    QList<TTable> tables;
    for (const TBlock& block : blocks) {
        if (const auto* table = std::get_if<TTable>(&block))
            tables << *table;
    }
    return tables;
}

QString BodyText(const QByteArray& rtf)
{
    const QStringList lines = Lines(TRtfReader::Read(rtf).document.body);
    // An empty body gives a null QString rather than failing on first().
    return lines.isEmpty() ? QString() : lines.first();
}

void AddAwkwardTexts()
{
    QStringList lines;
    // Lines numbered 1 to 50, later joined with CR LF, so the text has 49 line breaks.
    for (int i = 1; i <= 50; ++i)
        lines << QStringLiteral("line %1 of fifty").arg(i);
    QTest::addColumn<QString>("value");
    // After C++ unescaping the value holds single backslashes and literal braces, which RTF must
    // escape.
    QTest::newRow("backslash and braces") << "C:\\plans\\{draft} \\par {\\b not bold}";
    QTest::newRow("accents") << "Café crème, naïve façade, Ærøskøbing, Œuvre €5 – “quoted”";
    QTest::newRow("CJK") << "市场营销计划 マーケティング計画 마케팅 계획";
    QTest::newRow("emoji beyond the first plane") << "Launch 🚀 and grow 📈 👍🏽";
    QTest::newRow("tabs") << "Q1\tQ2\tQ3\t\tQ4";
    QTest::newRow("fifty lines") << lines.join(QStringLiteral("\r\n"));
    // Text that looks like RTF control words must come back as text, not as commands.
    QTest::newRow("control words as text") << "\\line \\u233? \\bin5 xxxxx \\'e9";
    QTest::newRow("digits after a line break") << "10\n20\t30";
    QTest::newRow("spaces kept") << "  two leading, three inside   and trailing  ";
    QTest::newRow("empty") << "";
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The result of save is not checked; the caller gets whatever the buffer holds.
    image.save(&buffer, format);
    return data;
}

QImage Filled(int width, int height, QColor colour)
{
    // RGB32 carries no alpha, so the fill colour is opaque.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace RtfTest
