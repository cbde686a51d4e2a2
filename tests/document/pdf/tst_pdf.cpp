/*
 * Tests the PDF output of the plan document by writing files into a temporary folder and checking
 * them with the external tools qpdf, pdfinfo, pdftotext and pdfimages. init gives each test
 * function a fresh folder. write fills in the sample settings, builds the sample and writes it the
 * way the program does, and most tests start from the path it returns. Small helpers turn tool
 * output into maps keyed by field or XMP property name. The error tests call WritePdfFile directly
 * and check the thrown message and kind, and what is left on disk.
 */
#include "common/KovaError.h"
#include "document/DocumentFile.h"
#include "document/layout/DocumentRenderer.h"
#include "document/pdf/PdfWriter.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/document/SampleDocument.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/Throws.h"

#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

struct TToolResult
{
    // Stays -1, with empty output, when the tool did not finish within the time limit.
    int exitCode = -1;
    QString output;
};

// Runs one of the PDF tools (qpdf, poppler-utils) and gives its exit code and standard output.
TToolResult Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Only standard output is read back; anything the tool prints on standard error is dropped.
    process.start(program, arguments);
    // After 60 seconds, or if the program cannot start, the default result (-1, empty output) is
    // returned, so the callers' checks fail rather than hang.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// pdfinfo's fields, by name.
QMap<QString, QString> PdfInfo(const QString& file, const QStringList& options = {})
{
    QMap<QString, QString> fields;
    // The caller's options come first, so the file stays the last argument.
    const QStringList lines =
        Run(QStringLiteral("pdfinfo"),
            options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), file})
            .output.split(u'\n');
    for (const QString& line : lines) {
        // Splits at the first colon only, so a value that contains colons stays whole, e.g. "Page
        // size:   595.276 x 841.89 pts (A4)" gives key "Page size". Lines without a colon, or
        // starting with one, are skipped. A repeated key keeps its last value.
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

// The XMP values by property: the text of an element, or of the list item within it.
QMap<QString, QString> XmpValues(const QString& xmp)
{
    QMap<QString, QString> values;
    QXmlStreamReader reader(xmp);
    QString property;
    while (!reader.atEnd()) {
        reader.readNext();
        // The rdf list wrappers do not change the current property, so the text in
        // dc:title/rdf:Alt/rdf:li is filed under "dc:title". A later text for the same property
        // replaces the earlier one.
        if (reader.isStartElement() && reader.qualifiedName() != QStringLiteral("rdf:li") &&
            reader.qualifiedName() != QStringLiteral("rdf:Alt") &&
            reader.qualifiedName() != QStringLiteral("rdf:Seq"))
            property = reader.qualifiedName().toString();
        else if (reader.isCharacters() && !reader.isWhitespace())
            values.insert(property, reader.text().toString());
    }
    return values;
}

// A picture of the given kind: a photograph-like image of smooth shades and fine grain, or a
// drawing of a few flat colours.
QImage MadePicture(bool photograph)
{
    QImage image(400, 200, QImage::Format_RGB32);
    if (photograph) {
        // A fixed seed makes the same picture on every run.
        quint32 grain = 12345;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // A linear congruential step. The top four bits give noise 0..15 added to each
                // gradient and wrapped mod 256, e.g. at x = 399 red is (254 + 15) % 256 = 13.
                grain = grain * 1103515245u + 12345u;
                const int noise = int(grain >> 28);
                image.setPixel(
                    x, y,
                    qRgb((x * 255 / 400 + noise) % 256, (y + noise) % 256, (x + y + noise) % 256));
            }
        }
        return image;
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(20, 20, 160, 160, QColor(128, 0, 128));
    painter.fillRect(220, 40, 120, 80, QColor(255, 200, 0));
    painter.end();
    // Reduced to an 8-bit palette image, so the file holds only a few flat colours.
    return image.convertToFormat(QImage::Format_Indexed8);
}

QByteArray FileData(const QString& file)
{
    QFile data(file);
    // Empty when the file cannot be opened.
    return data.open(QIODevice::ReadOnly) ? data.readAll() : QByteArray();
}

QString Simplified(QString text)
{
    // Curly apostrophes become straight ones and runs of whitespace collapse to one space, so
    // extracted text and expected strings match however lines were broken.
    text.replace(QChar(0x2019), u'\'');
    return text.simplified();
}

} // namespace

class TestPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function, so each test writes into its own empty
    // folder.
    void init();
    void passesQpdfCheck();
    void documentInformation_data();
    void documentInformation();
    void xmpMetadataAgrees();
    void textInReadingOrder();
    void compressedUnencryptedAndPlain();
    void logoStoredWithoutLoss();
    void logoFileKeepsItsKind_data();
    void logoFileKeepsItsKind();
    void cannotCreateFile_data();
    void cannotCreateFile();
    void readOnlyFileIsLeftAlone();
    void replacesAnExistingFile();

private:
    QString write(const TSamplePlan& plan, const QString& name = QStringLiteral("plan.pdf"));

    // Replaced in every init, which deletes the previous folder with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPdf::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The plan's PDF as the program makes it: the composer merges it into the template of its font
// size and the PDF writer writes it (nothing opens it).
QString TestPdf::write(const TSamplePlan& plan, const QString& name)
{
    const QString file = m_dir->filePath(name);
    WriteSampleSettings(plan);
    const TKova kova = SampleKova(plan);
    TScriptedDialogs dialogs;
    // A failure is only logged, and the path is still returned, so the caller's checks fail on the
    // missing or wrong file.
    if (!WritePlanDocument(kova, TOutputKind::Pdf, file, dialogs))
        qWarning() << "not written:" << dialogs.texts();
    return file;
}

void TestPdf::passesQpdfCheck()
{
    TSamplePlan plan = SamplePlan(300);
    // One long answer, so the document runs over several pages.
    plan.answers[3] = SampleWords(3000, 4);
    const QString file = write(plan);
    const TToolResult check = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    QCOMPARE(check.exitCode, 0);
    QVERIFY(check.output.contains(QStringLiteral("No syntax or stream encoding errors")));
    // The written PDF must have exactly as many pages as the renderer lays out for the same
    // composed plan.
    QCOMPARE(PdfInfo(file).value(QStringLiteral("Pages")).toInt(),
             TDocumentRenderer(ComposedDocument(plan)).pageCount());
}

void TestPdf::documentInformation_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("author");
    QTest::newRow("nominal") << QStringLiteral("Riverside Bakery Growth Plan")
                             << QStringLiteral("Anna Kowalski");
    QTest::newRow("nominal: accents, quotes, CJK, emoji")
        << QString::fromUtf8("Café Ünïcode (計画) \\ 😀") << QString::fromUtf8("Zoë O’Brien");
    // value() gives an empty string for a missing field too, so this row passes whether the fields
    // are empty or absent.
    QTest::newRow("boundary: empty") << QString() << QString();
}

void TestPdf::documentInformation()
{
    QFETCH(QString, title);
    QFETCH(QString, author);
    TSamplePlan plan = SamplePlan(50);
    plan.name = title;
    plan.author = author;
    const QMap<QString, QString> info = PdfInfo(write(plan));
    QCOMPARE(info.value(QStringLiteral("Title")), title);
    QCOMPARE(info.value(QStringLiteral("Author")), author);
    QCOMPARE(info.value(QStringLiteral("Producer")), QStringLiteral("Vantrel"));
    // 595.276 x 841.89 points is A4 portrait, as pdfinfo prints it.
    QCOMPARE(info.value(QStringLiteral("Page size")), QStringLiteral("595.276 x 841.89 pts (A4)"));
    QCOMPARE(info.value(QStringLiteral("Encrypted")), QStringLiteral("no"));
    // Fields with no content in the plan must be left out, not written empty.
    QVERIFY(!info.contains(QStringLiteral("Subject")));
    QVERIFY(!info.contains(QStringLiteral("Keywords")));
}

void TestPdf::xmpMetadataAgrees()
{
    TSamplePlan plan = SamplePlan(50);
    // Characters that XML must escape test that the XMP packet still reads back to the same title.
    plan.name = QString::fromUtf8("Plan <Café> & \"Co\"");
    plan.author = QString::fromUtf8("Zoë O’Brien");
    const QString file = write(plan);
    const QString xmp = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file}).output;
    const QMap<QString, QString> values = XmpValues(xmp);
    const QMap<QString, QString> info = PdfInfo(file);
    QCOMPARE(values.value(QStringLiteral("dc:title")), plan.name);
    QCOMPARE(values.value(QStringLiteral("dc:title")), info.value(QStringLiteral("Title")));
    QCOMPARE(values.value(QStringLiteral("dc:creator")), info.value(QStringLiteral("Author")));
    QCOMPARE(values.value(QStringLiteral("pdf:Producer")), info.value(QStringLiteral("Producer")));
    QCOMPARE(values.value(QStringLiteral("xmp:CreatorTool")),
             info.value(QStringLiteral("Creator")));
    // The creation date is the same instant in both places.
    const QDateTime fromXmp =
        QDateTime::fromString(values.value(QStringLiteral("xmp:CreateDate")), Qt::ISODate);
    QVERIFY(fromXmp.isValid());
    const TToolResult raw = Run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"),
                                                         QStringLiteral("--json-key=qpdf"), file});
    // Takes the 14 date and time digits of /CreationDate from qpdf's JSON, where the text string
    // appears as "u:D:..."; any time zone suffix is not compared.
    const QRegularExpression infoDate(QStringLiteral("\"/CreationDate\": \"u:D:(\\d{14})"));
    const QString digits = infoDate.match(raw.output).captured(1);
    // The XMP date keeps its own offset, so the digits match only when both places give the same
    // wall-clock time.
    QCOMPARE(digits, fromXmp.toString(QStringLiteral("yyyyMMddHHmmss")));
}

void TestPdf::textInReadingOrder()
{
    TSamplePlan plan = SamplePlan(200);
    // A long answer plus a closing line checks that text after a page break is still found, and in
    // order.
    plan.answers[7] = SampleWords(2000, 8) + QStringLiteral("\nLast line of step eight.");
    const QString file = write(plan);
    const QString text =
        Simplified(Run(QStringLiteral("pdftotext"),
                       {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")})
                       .output);
    qsizetype at = text.indexOf(plan.name);
    QVERIFY(at >= 0);
    QVERIFY(text.indexOf(plan.author) > at);
    const QStringList headings = SampleStepHeadings();
    // Fifteen steps are expected, each with a heading from the sample list.
    for (int step = 0; step < 15; ++step) {
        const qsizetype heading = text.indexOf(Simplified(headings[step]), at);
        QVERIFY2(heading > at, qPrintable(headings[step]));
        // The answer follows its heading; over a page break the footer and the next page's
        // header come between its words, so each of its lines is looked for in turn.
        at = heading;
        for (const QString& line : plan.answers[step].split(u'\n')) {
            const QStringList words = line.split(u' ');
            // Takes three words at every eighth word, e.g. a 20-word line gives pieces at words
            // 0-2, 8-10 and 16-18. Each piece must appear strictly after the one before, so text
            // out of order fails.
            for (qsizetype first = 0; first < words.size(); first += 8) {
                const QString piece = words.mid(first, 3).join(u' ');
                const qsizetype found = text.indexOf(piece, at);
                QVERIFY2(found > at,
                         qPrintable(QStringLiteral("step %1: %2").arg(step + 1).arg(piece)));
                at = found;
            }
        }
    }
}

void TestPdf::compressedUnencryptedAndPlain()
{
    const QString file = write(SamplePlan(300));
    const TToolResult encryption =
        Run(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"), file});
    QVERIFY(encryption.output.contains(QStringLiteral("File is not encrypted")));
    const TToolResult json = Run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"),
                                                          QStringLiteral("--json-key=qpdf"), file});
    const QJsonObject objects = QJsonDocument::fromJson(json.output.toUtf8())
                                    .object()[QStringLiteral("qpdf")][1]
                                    .toObject();
    QVERIFY(!objects.isEmpty());
    int streams = 0;
    for (const QJsonValue& object : objects) {
        const QJsonObject dictionary =
            object[QStringLiteral("stream")][QStringLiteral("dict")].toObject();
        if (object[QStringLiteral("stream")].isUndefined())
            continue;
        ++streams;
        if (dictionary[QStringLiteral("/Type")].toString() == QStringLiteral("/Metadata"))
            continue; // XMP stays readable, as the format recommends
        // Each other stream must use exactly one Flate filter. A filter array or any other filter
        // gives a different string and fails.
        QCOMPARE(dictionary[QStringLiteral("/Filter")].toString(), QStringLiteral("/FlateDecode"));
    }
    // Checks that streams were really found, so the filter loop did not pass on nothing.
    QVERIFY(streams > 5);
    const QByteArray raw = [&] {
        QFile pdf(file);
        pdf.open(QIODevice::ReadOnly);
        return pdf.readAll();
    }();
    // A plain byte search: no outline, page thumbnails or encryption dictionary anywhere in the
    // file.
    QVERIFY(!raw.contains("/Outlines"));
    QVERIFY(!raw.contains("/Thumb"));
    QVERIFY(!raw.contains("/Encrypt"));
}

void TestPdf::logoStoredWithoutLoss()
{
    const QString file = write(SamplePlan(50));
    const QStringList lines =
        Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).output.split(u'\n');
    // A trailing newline leaves an empty last element, so one image gives four elements.
    QCOMPARE(lines.size(), 4); // two heading lines, one image, the final newline
    // pdfimages columns are page, num, type, width, height, color, comp, bpc, enc, interp, object,
    // so index 3 is width, 8 the encoding and 10 the object number.
    const QStringList fields = lines[2].split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(fields.value(3), QStringLiteral("250"));   // width
    QCOMPARE(fields.value(4), QStringLiteral("137"));   // height
    QCOMPARE(fields.value(8), QStringLiteral("image")); // Flate, not "jpeg"
}

void TestPdf::logoFileKeepsItsKind_data()
{
    QTest::addColumn<bool>("photograph");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("encoding"); // as pdfimages names it
    QTest::newRow("nominal: a JPEG photograph keeps its own JPEG data")
        << true << QStringLiteral("photo.jpg") << QStringLiteral("jpeg");
    QTest::newRow("nominal: a bitmap of few colours stays lossless")
        << false << QStringLiteral("drawing.bmp") << QStringLiteral("image");
}

void TestPdf::logoFileKeepsItsKind()
{
    QFETCH(bool, photograph);
    QFETCH(QString, fileName);
    QFETCH(QString, encoding);
    const QString logo = m_dir->filePath(fileName);
    // The writer picks JPEG or BMP from the suffix. Quality 90 matters only for the JPEG.
    QImageWriter writer(logo);
    writer.setQuality(90);
    QVERIFY(writer.write(MadePicture(photograph)));
    const TSamplePlan plan = SamplePlan(50);
    WriteSampleSettings(plan);
    // Set after the sample settings are written, so this logo path is the one in place when the
    // document is written.
    TSettingsFile().writeString(QString::fromLatin1(SettingsKeys::Logo),
                                QString::fromLatin1(SettingsKeys::LogoPathName), logo);
    const QString file = m_dir->filePath(QStringLiteral("plan.pdf"));
    TScriptedDialogs dialogs;
    const TKova kova = SampleKova(plan);
    QVERIFY(WritePlanDocument(kova, TOutputKind::Pdf, file, dialogs));

    QCOMPARE(Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}).exitCode, 0);
    const QStringList lines =
        Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).output.split(u'\n');
    QCOMPARE(lines.size(), 4); // two heading lines, one image, the final newline
    const QStringList fields = lines[2].split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(fields.value(3), QStringLiteral("400")); // width
    QCOMPARE(fields.value(4), QStringLiteral("200")); // height
    // The palette drawing is expected as RGB too.
    QCOMPARE(fields.value(5), QStringLiteral("rgb"));
    QCOMPARE(fields.value(8), encoding);
    if (photograph) { // the very bytes of the file
        QProcess qpdf;
        // Reads the image object's stream without decoding. For the JPEG it must equal the logo
        // file byte for byte, so the writer did not re-encode it.
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + fields.value(10),
                                            QStringLiteral("--raw-stream-data"), file});
        QVERIFY(qpdf.waitForFinished(60000));
        QCOMPARE(qpdf.readAllStandardOutput(), FileData(logo));
    }
}

void TestPdf::cannotCreateFile_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("reason");
    QTest::newRow("robustness: folder missing")
        << QStringLiteral("gone/EM_123456789.pdf") << QString::fromLocal8Bit(std::strerror(ENOENT));
    QTest::newRow("robustness: a folder of that name")
        << QStringLiteral("folder") << QStringLiteral("Filename refers to a directory");
}

void TestPdf::cannotCreateFile()
{
    QFETCH(QString, relative);
    QFETCH(QString, reason);
    // Made for every row. Only the second row targets it, so creating the file there must fail
    // because a directory has that name.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const QString file = m_dir->filePath(relative);
    const auto write = [&] {
        WritePdfFile(SampleDocument(SamplePlan(10)), file,
                     {QStringLiteral("t"), QStringLiteral("a")});
    };
    // The message is "Cannot create file " + path + ": " + reason.
    QCOMPARE(ThrownMessage(write), QStringLiteral("Cannot create file ") + file + ": " + reason);
    QCOMPARE(ThrownKind(write), EKovaError::TKind::CannotCreateFile);
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("folder"))).isDir());
    // A failed write must leave no partial file next to the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 0); // nothing left behind
}

void TestPdf::readOnlyFileIsLeftAlone()
{
    // The superuser ignores file permissions, so the write would succeed and the test would prove
    // nothing.
    if (geteuid() == 0)
        QSKIP("the superuser may write any file");
    const QString file = m_dir->filePath(QStringLiteral("held.pdf"));
    QFile held(file);
    QVERIFY(held.open(QIODevice::WriteOnly));
    held.write("old content");
    held.close();
    // Read-only for the owner, so opening the file to write is refused.
    QVERIFY(held.setPermissions(QFileDevice::ReadOwner));
    QVERIFY_THROWS_EXCEPTION(EKovaError, WritePdfFile(SampleDocument(SamplePlan(10)), file,
                                                      {QStringLiteral("t"), QStringLiteral("a")}));
    QVERIFY(held.open(QIODevice::ReadOnly));
    // The thrown error must leave the old bytes in place.
    QCOMPARE(held.readAll(), QByteArray("old content"));
}

void TestPdf::replacesAnExistingFile()
{
    const QString file = m_dir->filePath(QStringLiteral("plan.pdf"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // 500000 filler bytes, far more than a 10-step plan's PDF, so filler left past the new end
    // would fail the qpdf check below.
    old.write(QByteArray(500000, 'x'));
    old.close();
    write(SamplePlan(10));
    QCOMPARE(Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}).exitCode, 0);
}

KOVA_TEST_MAIN(TestPdf)
#include "tst_pdf.moc"
