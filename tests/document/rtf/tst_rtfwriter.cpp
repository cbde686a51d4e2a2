/*
 * Tests for the RTF writer, mostly by round trip: a document is written with TRtfWriter::Write,
 * read back with ReadRtf, and compared with the original. Templates are loaded from Qt resources.
 * Some tests check the written bytes directly for controls that word processors rely on: 7-bit
 * output, kept-together tables, pictures scaled to their cell. WriteRtfFile is tested for its
 * success and for the EKovaError it throws when the file cannot be created.
 */
#include "common/KovaError.h"
#include "document/MailMerge.h"
#include "document/rtf/RtfReader.h"
#include "document/rtf/RtfWriter.h"
#include "tests/document/RtfTestSupport.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

using namespace RtfTest;

namespace {

// Loads template number N from the Qt resource path ":/templates/N.rtf". The open is not checked,
// so a missing template reaches ReadRtf as empty data.
TDocument readTemplate(int number)
{
    QFile file(QStringLiteral(":/templates/%1.rtf").arg(number));
    file.open(QIODevice::ReadOnly);
    return ReadRtf(file.readAll());
}

TDocument roundTrip(const TDocument& document)
{
    return ReadRtf(TRtfWriter::Write(document));
}

// Builds a PNG or JPEG picture run from an image; any format name other than "png" is labelled
// JPEG. The twips are the same 3422 by 1875 for every image, whatever its pixel size.
TPicture picture(const QImage& image, const char* format)
{
    TPicture picture;
    picture.format = qstrcmp(format, "png") == 0 ? TPicture::TFormat::Png : TPicture::TFormat::Jpeg;
    picture.data = Encoded(image, format);
    picture.widthPixels = image.width();
    picture.heightPixels = image.height();
    picture.widthTwips = 3422;
    picture.heightTwips = 1875;
    return picture;
}

} // namespace

class TestRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void templatesRoundTrip_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("nominal: Small") << 100;
        QTest::newRow("nominal: Normal") << 101;
        QTest::newRow("nominal: Large") << 102;
    }

    void templatesRoundTrip()
    {
        QFETCH(int, number);
        const TDocument document = readTemplate(number);
        // Relies on TDocument's equality: anything the writer drops or changes makes the
        // comparison fail.
        QCOMPARE(roundTrip(document), document);
    }

    // AddAwkwardTexts supplies the "value" column used below.
    void awkwardTextsRoundTrip_data() { AddAwkwardTexts(); }

    // Every token of a template filled with the text, as the composer fills it.
    void awkwardTextsRoundTrip()
    {
        QFETCH(QString, value);
        TDocument document = readTemplate(101);
        // Tokens written between "<#" and ">" become merge fields, and each field's text is then
        // set to the awkward value.
        ConvertTokensToFields(document, QStringLiteral("<#"), QStringLiteral(">"));
        MergeFields(document,
                    [&](const QString&, TMergeContents& contents) { contents.text = value; });
        const QByteArray rtf = TRtfWriter::Write(document);
        QCOMPARE(ReadRtf(rtf), document);
        for (const char byte : rtf)
            QVERIFY2(uchar(byte) < 0x80, "RTF written by us is 7-bit");
    }

    // Builds a document that uses every model feature once: each field, picture format, border,
    // padding and alignment value.
    void modelRoundTrip()
    {
        TDocument document;
        // The eight section values differ from each other, so a swapped field fails the
        // comparison.
        document.section = TSection{12240, 15840, 1000, 1100, 1200, 1300, 500, 600};
        TParagraph paragraph;
        paragraph.format = TParagraphFormat{TAlignment::Justify, 10, 20, 30, 40, -50};
        paragraph.markFormat.fontFamily = QStringLiteral("Liberation Serif");
        paragraph.markFormat.halfPoints = 30;
        TRun italic;
        italic.text = QStringLiteral("italic ");
        italic.format.italic = true;
        italic.format.underline = true;
        italic.format.color = QColor(10, 20, 30);
        TRun merge;
        merge.field = TField{TField::TKind::Merge, QStringLiteral("plan Name")};
        merge.text = QStringLiteral("value");
        TRun numPages;
        numPages.field.kind = TField::TKind::NumPages;
        TRun png;
        png.picture = picture(Filled(250, 137, Qt::magenta), "png");
        TRun jpeg;
        jpeg.picture = picture(Filled(30, 60, Qt::blue), "jpeg");
        paragraph.runs = {italic, merge, numPages, png, jpeg};
        document.body.append(paragraph);

        TTableCell cell;
        cell.rightEdge = 4000; // room for the pictures: a wider one would be scaled down
        cell.preferredWidth = TCellWidth{TCellWidth::TUnit::Twips, 4000};
        cell.paddingLeft = 1;
        cell.paddingTop = 2;
        cell.paddingRight = 3;
        cell.paddingBottom = 4;
        cell.borderLeft = TBorder{5, QColor(255, 0, 0)};
        cell.borderBottom = TBorder{30, QColor(0, 255, 0)};
        cell.shading = QColor(1, 2, 3);
        cell.verticalAlignment = TVerticalAlignment::Bottom;
        // An empty paragraph before a full one checks that empty cell paragraphs survive.
        cell.paragraphs = {TParagraph(), paragraph};
        TTableCell other;
        other.rightEdge = 6000;
        other.paddingLeft = 7;
        other.verticalAlignment = TVerticalAlignment::Center;
        other.paragraphs = {TParagraph()};
        TTable table;
        // The first row has two cells and a left edge of -100; the second has one cell, so rows
        // with different cell counts are written.
        table.rows = {TTableRow{-100, {cell, other}}, TTableRow{0, {other}}};
        document.body.append(table);
        // A table in the header and a paragraph in the footer check that these parts are written
        // like the body.
        document.header.append(table);
        document.footer.append(paragraph);

        QCOMPARE(roundTrip(document), document);
    }

    // A word processor keeps a table on one page, as our layout does, when its rows may not
    // break and every paragraph but those of the last row keeps with the next.
    void tablesAreKeptTogether()
    {
        // Three rows hold 2, 1 and 1 cells, each cell with two paragraphs, between two paragraphs
        // outside the table.
        TTableCell cell;
        cell.paragraphs = {TParagraph(), TParagraph()};
        TTable table;
        table.rows = {TTableRow{0, {cell, cell}}, TTableRow{0, {cell}}, TTableRow{0, {cell}}};
        TDocument document;
        document.body = {TParagraph(), table, TParagraph()};
        const QByteArray rtf = TRtfWriter::Write(document);
        // Each of the three rows gets one \trkeep.
        QCOMPARE(rtf.count("\\trkeep"), 3);
        // Everything before the last \trowd belongs to the first two rows or to the paragraph
        // before the table.
        const qsizetype lastRow = rtf.lastIndexOf("\\trowd");
        const QByteArray keptRows = rtf.left(lastRow);
        QCOMPARE(keptRows.count("\\keepn"),
                 6); // four paragraphs in the first row, two in the second
        QCOMPARE(rtf.mid(lastRow).count("\\keepn"), 0);
        // Paragraphs outside tables are left to flow.
        QVERIFY(!keptRows.left(keptRows.indexOf("\\trowd")).contains("\\keepn"));
    }

    // The PDF shows a picture wider than its cell at the cell's width; so does a word processor.
    void widePictureIsScaledToItsCell()
    {
        TRun logo;
        logo.picture = picture(Filled(250, 137, Qt::magenta), "png"); // 3422 x 1875 twips
        TParagraph paragraph;
        paragraph.runs = {logo};
        TTableCell cell;
        cell.rightEdge = 2000;
        cell.paddingLeft = 100;
        cell.paddingRight = 100;
        cell.paragraphs = {paragraph};
        TTable table;
        table.rows = {TTableRow{0, {cell}}};
        TDocument document;
        document.body = {table, paragraph};

        const TDocument read = roundTrip(document);
        // Each paragraph here has the picture as its only run.
        const auto pictureIn = [](const TParagraph& paragraph) {
            return *paragraph.runs.constFirst().picture;
        };
        const TPicture inCell =
            pictureIn(std::get<TTable>(read.body[0]).rows[0].cells[0].paragraphs[0]);
        // The cell's 2000 twips minus 100 and 100 of padding leave 1800 twips for the picture.
        QCOMPARE(inCell.widthTwips, 1800);
        // The height keeps the aspect ratio: 1875 * 1800 / 3422 rounds to 986.
        QCOMPARE(inCell.heightTwips, qRound(1875 * 1800 / 3422.0));
        const TPicture onPage = pictureIn(std::get<TParagraph>(read.body[1]));
        QCOMPARE(onPage.widthTwips, 3422); // the page's column is wide enough
        QCOMPARE(onPage.heightTwips, 1875);
    }

    void writesWhatWordProcessorsRead()
    {
        TDocument document = readTemplate(101);
        ConvertTokensToFields(document, QStringLiteral("<#"), QStringLiteral(">"));
        MergeFields(document, [](const QString& name, TMergeContents& contents) {
            if (name == u"planStep8")
                contents.text = QStringLiteral("What\u2019s new?\nSmile 😀");
        });
        const QByteArray rtf = TRtfWriter::Write(document);
        for (const char* expected :
             {"\\paperw11906\\paperh16838\\margl720\\margr720\\margt720\\margb720",
              "\\headery720\\footery720", "{\\header", "{\\footer",
              "{\\field{\\*\\fldinst{\\f0\\fs12\\b0\\i0\\ulnone\\cf1 PAGE}}",
              "{\\field{\\*\\fldinst{\\f0\\fs12\\b0\\i0\\ulnone\\cf1 NUMPAGES}}", "\\clcbpat",
              "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1", "\\trpaddl113", "\\clftsWidth2\\clwWidth3251",
              "What\\u8217\\'92s new?\\line Smile \\u-10179\\'3f\\u-8704\\'3f"})
            QVERIFY2(rtf.contains(expected), expected);
        // Merge fields were filled with text, so none may be written as a MERGEFIELD instruction.
        QVERIFY(!rtf.contains("MERGEFIELD"));
    }

    void writeFile()
    {
        // Writes to a fixed name in the temporary folder and reads the file back, comparing it
        // with a second load of the template.
        const QString fileName = QDir::temp().filePath(QStringLiteral("plan.rtf"));
        WriteRtfFile(readTemplate(100), fileName);
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(ReadRtf(file.readAll()), readTemplate(100));
    }

    void writeFileFailures_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");
        // The temporary folder itself is a directory, so the file cannot be created at that path.
        QTest::newRow("a folder of that name")
            << QDir::tempPath() << QStringLiteral("Filename refers to a directory");
        // The expected reason is the system's own text for ENOENT, so the test holds in any locale
        // that strerror uses.
        QTest::newRow("missing folder") << QDir::temp().filePath("missing/plan.rtf")
                                        << QString::fromLocal8Bit(std::strerror(ENOENT));
    }

    void writeFileFailures()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        try {
            WriteRtfFile(readTemplate(100), fileName);
            QFAIL("no error");
        } catch (const EKovaError& error) {
            // The message joins a fixed prefix, the file name and the reason, and the error kind
            // must be CannotCreateFile.
            QCOMPARE(error.message(), "Cannot create file " + fileName + ": " + reason);
            QCOMPARE(error.kind(), EKovaError::TKind::CannotCreateFile);
        }
        // After a failure no file may be left behind, except that the directory row keeps its
        // existing folder.
        QVERIFY(QFileInfo(fileName).isDir() || !QFileInfo::exists(fileName));
    }
};

KOVA_TEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
