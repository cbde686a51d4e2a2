#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/OutputKind.h"
#include "document/docx/DocxWriter.h"
#include "document/layout/PageLayout.h"
#include "document/odt/OdtWriter.h"
#include "plan/KovaClass.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/document/RtfTestSupport.h"
#include "tests/document/SampleDocument.h"
#include "tests/document/ZipEntries.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>

using namespace RtfTest;
namespace Keys = SettingsKeys;

Q_DECLARE_METATYPE(TOutputKind)
Q_DECLARE_METATYPE(TSamplePlan)

namespace {

const QByteArray OdtMimeType = "application/vnd.oasis.opendocument.text";

QString FormatOf(TOutputKind kind)
{
    return kind == TOutputKind::Docx ? QStringLiteral("docx") : QStringLiteral("odt");
}

QString LogoFile(const QString& name, const QImage& image, const char* format)
{
    const QString path = QDir::temp().filePath(name);
    image.save(path, format);
    return path;
}

// A character of every Unicode plane, 0 to 16.
QString EveryPlane()
{
    QString text = QStringLiteral("Planes:");
    for (char32_t plane = 0; plane <= 16; ++plane) {
        const char32_t character = plane * 0x10000 + 0x101;
        text += u' ' + QString::fromUcs4(&character, 1);
    }
    return text;
}

// A plan of the table: the sample plan's shape, its answers, template and header, the logo
// setting it is made with ("sample", none, or a file), the picture file its package holds and
// the answers as the file holds them (the plan's own where empty).
struct TPlanRow
{
    const char* name;
    TSamplePlan plan;
    QString logo = QStringLiteral("sample");
    QString picture = QStringLiteral("image1.png");
    QStringList written = {};
};

TSamplePlan WithAnswer(TSamplePlan plan, int step, const QString& answer)
{
    plan.answers[step - 1] = answer;
    return plan;
}

TSamplePlan OfSize(int fontSize)
{
    TSamplePlan plan = SamplePlan(60);
    plan.fontSize = fontSize;
    return plan;
}

QList<TPlanRow> PlanRows()
{
    TSamplePlan empty = SamplePlan(0);
    empty.answers = QStringList(15, QString());
    empty.header = empty.footer1 = empty.footer2 = QString();
    TSamplePlan planes = SamplePlan(20);
    planes.name = QStringLiteral("Plan \U0001D11E of \U00020000");
    planes.author = QStringLiteral("\u5c71\u7530 \u592a\u90ce \U0001F600");
    QStringList planesWritten = planes.answers;
    planesWritten[0] = planesWritten[1] = EveryPlane();
    // What XML cannot hold is left out: a control character, a non-character and a lone
    // surrogate.
    planes.answers[0] = EveryPlane().replace(QStringLiteral(" "), QStringLiteral(" \u0001"));
    planes.answers[1] = EveryPlane() + QChar(0xFFFE) + QChar(0xD800);
    return {
        {"typical", SamplePlan(300)},
        {"empty answers, header and footers", empty, QString(), QString()},
        {"every Unicode plane", planes, QStringLiteral("sample"), QStringLiteral("image1.png"),
         planesWritten},
        {"a 20,000-word answer", WithAnswer(SamplePlan(50), 4, SampleWords(20000, 4))},
        {"a wide logo", SamplePlan(50), LogoFile("wide.png", Filled(1000, 100, Qt::blue), "png")},
        {"a JPEG logo", SamplePlan(50), LogoFile("logo.jpg", Filled(300, 150, Qt::green), "jpeg"),
         QStringLiteral("image1.jpeg")},
        {"Small template", OfSize(0)},
        {"Normal template", OfSize(1)},
        {"Large template", OfSize(2)},
    };
}

void AddPlanRows()
{
    QTest::addColumn<TOutputKind>("kind");
    QTest::addColumn<TSamplePlan>("plan");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("written");
    for (const TOutputKind kind : {TOutputKind::Docx, TOutputKind::Odt}) {
        for (const TPlanRow& row : PlanRows())
            QTest::addRow("%s: %s", qPrintable(FormatOf(kind)), row.name)
                << kind << row.plan << row.logo << row.picture
                << (row.written.isEmpty() ? row.plan.answers : row.written);
    }
}

void AddKindRows()
{
    QTest::addColumn<TOutputKind>("kind");
    QTest::newRow("docx") << TOutputKind::Docx;
    QTest::newRow("odt") << TOutputKind::Odt;
}

// The plan exported as the program does it, with the settings of the plan and that logo; the
// file's name, or none when the export failed or told the user anything.
QString Export(TOutputKind kind, const TSamplePlan& plan, const QString& logo)
{
    WriteSampleSettings(plan);
    TSettingsFile().writeString(QString::fromLatin1(Keys::Logo),
                                QString::fromLatin1(Keys::LogoPathName), logo);
    const QString fileName = QDir::temp().filePath(QStringLiteral("plan.") + FormatOf(kind));
    TScriptedDialogs dialogs;
    const bool written = WritePlanDocument(SampleKova(plan), kind, fileName, dialogs);
    return written && dialogs.asked.isEmpty() ? fileName : QString();
}

QList<TZipEntry> Entries(const QString& fileName)
{
    return ReadZipEntries(ReadAllOrEmpty(fileName));
}

// The texts that a reader must find: the title block, the headings and every line of every
// answer as written.
QStringList ExpectedTexts(const TSamplePlan& plan, const QStringList& written)
{
    QStringList texts = {plan.name, plan.author, plan.date};
    texts += SampleStepHeadings();
    for (const QString& answer : written)
        texts += answer.split(u'\n', Qt::SkipEmptyParts);
    return texts;
}

QString Pandoc(const QString& fileName, TOutputKind kind)
{
    QProcess pandoc;
    pandoc.start(QStringLiteral("pandoc"),
                 {"-f", FormatOf(kind), "-t", "plain", "--wrap=none", fileName});
    if (!pandoc.waitForFinished(120000) || pandoc.exitCode() != 0)
        return QStringLiteral("(pandoc failed) ") + pandoc.readAllStandardError();
    return QString::fromUtf8(pandoc.readAllStandardOutput());
}

// The XML parts of a package, each written to a file of its own for xmllint, and xmllint's
// complaints about them (none when all are well-formed).
QString XmllintComplaints(const QList<TZipEntry>& entries)
{
    QTemporaryDir folder;
    QStringList files;
    for (const TZipEntry& entry : entries) {
        if (!entry.name.endsWith(u".xml") && !entry.name.endsWith(u".rels"))
            continue;
        files.append(folder.filePath(QString(entry.name).replace(u'/', u'_')));
        WriteAll(files.last(), entry.data);
    }
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), QStringList{"--noout"} + files);
    if (!xmllint.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    return QString::fromUtf8(xmllint.readAllStandardError()) +
           (xmllint.exitCode() == 0 ? QString()
                                    : QStringLiteral("exit code %1").arg(xmllint.exitCode()));
}

// The attributes of every element of that qualified name, in the order of the document.
QList<QXmlStreamAttributes> Elements(const QByteArray& xml, const QString& name)
{
    QList<QXmlStreamAttributes> found;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == name)
            found.append(reader.attributes());
    }
    return found;
}

QString Attribute(const QXmlStreamAttributes& attributes, const QString& name)
{
    return attributes.value(name).toString();
}

// The text of every paragraph of a part, with line breaks as '\n' and tabs as '\t'; in ODF with
// its white space read as ODF readers read it: spaces folded, none at a paragraph's start, and
// text:s giving the spaces that it counts.
QStringList ParagraphTexts(const QByteArray& xml, TOutputKind kind)
{
    const bool docx = kind == TOutputKind::Docx;
    const QString paragraph = docx ? QStringLiteral("w:p") : QStringLiteral("text:p");
    QStringList texts;
    QXmlStreamReader reader(xml);
    int depth = 0; // of paragraphs, for the title block's cells
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const QStringView name = reader.qualifiedName();
        if (token == QXmlStreamReader::StartElement && name == paragraph) {
            texts.append(QString());
            ++depth;
        } else if (token == QXmlStreamReader::EndElement && name == paragraph) {
            --depth;
        } else if (depth == 0) {
            continue;
        } else if (token == QXmlStreamReader::StartElement) {
            if (name == u"w:br" || name == u"text:line-break")
                texts.last() += u'\n';
            else if (name == u"w:tab" || name == u"text:tab")
                texts.last() += u'\t';
            else if (name == u"text:s")
                texts.last() += QString(
                    qMax(1, reader.attributes().value(QStringLiteral("text:c")).toInt()), u' ');
        } else if (token == QXmlStreamReader::Characters) {
            QString text = reader.text().toString();
            if (!docx) {
                text.replace(QRegularExpression(QStringLiteral("[ \\t\\r\\n]+")),
                             QStringLiteral(" "));
                if (texts.last().isEmpty() || texts.last().back() == u' ')
                    text.remove(QRegularExpression(QStringLiteral("^ ")));
            }
            texts.last() += text;
        }
    }
    return texts;
}

QByteArray BodyPart(const QList<TZipEntry>& entries, TOutputKind kind)
{
    return ZipEntryData(entries, kind == TOutputKind::Docx ? QStringLiteral("word/document.xml")
                                                           : QStringLiteral("content.xml"));
}

// The part that holds the page's header and footer.
QByteArray PagePart(const QList<TZipEntry>& entries, TOutputKind kind, const QString& story)
{
    return ZipEntryData(entries, kind == TOutputKind::Docx
                                     ? QStringLiteral("word/%1.xml").arg(story)
                                     : QStringLiteral("styles.xml"));
}

// The folder a part's relative targets start from: "word/" for "word/document.xml".
QString FolderOf(const QString& part)
{
    return part.left(part.lastIndexOf(u'/') + 1);
}

// Every part of a Word package has a content type, every relationship leads to a part of the
// package, and every id a part uses is one of its relationships: what Word checks before it
// offers to repair a file.
QStringList OpcFaults(const QList<TZipEntry>& entries)
{
    QStringList faults;
    const QByteArray types = ZipEntryData(entries, QStringLiteral("[Content_Types].xml"));
    QStringList extensions;
    for (const QXmlStreamAttributes& type : Elements(types, QStringLiteral("Default")))
        extensions.append(Attribute(type, QStringLiteral("Extension")));
    QStringList overridden;
    for (const QXmlStreamAttributes& type : Elements(types, QStringLiteral("Override")))
        overridden.append(Attribute(type, QStringLiteral("PartName")));
    const QStringList names = ZipEntryNames(entries);
    for (const QString& name : names) {
        if (name != u"[Content_Types].xml" && !overridden.contains(u'/' + name) &&
            !extensions.contains(name.section(u'.', -1)))
            faults << QStringLiteral("no content type: ") + name;
    }
    for (const QString& name : overridden) {
        if (!names.contains(name.mid(1)))
            faults << QStringLiteral("content type of a missing part: ") + name;
    }
    for (const QString& name : names) {
        if (!name.endsWith(u".rels"))
            continue;
        // _rels/.rels belongs to the package; word/_rels/document.xml.rels to word/document.xml.
        const QString source = QString(name).remove(QStringLiteral("_rels/")).chopped(5);
        QStringList ids;
        for (const QXmlStreamAttributes& relationship :
             Elements(ZipEntryData(entries, name), QStringLiteral("Relationship"))) {
            ids.append(Attribute(relationship, QStringLiteral("Id")));
            const QString target = QDir::cleanPath(
                FolderOf(source) + Attribute(relationship, QStringLiteral("Target")));
            if (!names.contains(target))
                faults << QStringLiteral("%1 leads to a missing part: %2").arg(name, target);
        }
        static const QRegularExpression used(QStringLiteral("r:(?:id|embed)=\"([^\"]+)\""));
        for (const QRegularExpressionMatch& match :
             used.globalMatch(QString::fromUtf8(ZipEntryData(entries, source)))) {
            if (!ids.contains(match.captured(1)))
                faults
                    << QStringLiteral("%1 uses an unknown id: %2").arg(source, match.captured(1));
        }
    }
    return faults;
}

// The manifest of an OpenDocument package names every entry, and only those, with the package's
// own media type for the root.
QStringList ManifestFaults(const QList<TZipEntry>& entries)
{
    QStringList faults;
    QStringList listed;
    const QByteArray manifest = ZipEntryData(entries, QStringLiteral("META-INF/manifest.xml"));
    for (const QXmlStreamAttributes& entry :
         Elements(manifest, QStringLiteral("manifest:file-entry"))) {
        const QString path = Attribute(entry, QStringLiteral("manifest:full-path"));
        if (path == u"/" && Attribute(entry, QStringLiteral("manifest:media-type")) !=
                                QString::fromLatin1(OdtMimeType))
            faults << QStringLiteral("the root's media type");
        listed.append(path);
    }
    QStringList expected = ZipEntryNames(entries);
    expected.removeOne(QStringLiteral("mimetype"));
    expected.removeOne(QStringLiteral("META-INF/manifest.xml"));
    expected.prepend(QStringLiteral("/"));
    listed.sort();
    expected.sort();
    if (listed != expected)
        faults << QStringLiteral("listed: ") + listed.join(u' ');
    return faults;
}

// Shows each element within the automatic styles of an ODF part, with the name of its style.
void VisitOdtStyles(
    const QByteArray& xml,
    const std::function<void(const QString& style, const QXmlStreamReader& element)>& visit)
{
    QXmlStreamReader reader(xml);
    QString style;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.qualifiedName() == u"style:style")
            style = reader.attributes().value(QStringLiteral("style:name")).toString();
        else
            visit(style, reader);
    }
}

// The names and the font sizes of the automatic styles of an ODF part.
QHash<QString, QString> OdtFontSizes(const QByteArray& xml)
{
    QHash<QString, QString> sizes;
    VisitOdtStyles(xml, [&sizes](const QString& style, const QXmlStreamReader& element) {
        if (element.qualifiedName() == u"style:text-properties")
            sizes.insert(style,
                         element.attributes().value(QStringLiteral("fo:font-size")).toString());
    });
    return sizes;
}

// The font size, in points, of the first run of text that reads the text.
QString FontSizeOf(const QByteArray& xml, const QString& text)
{
    const QHash<QString, QString> odtSizes = OdtFontSizes(xml);
    QXmlStreamReader reader(xml);
    QString size;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.qualifiedName();
        if (name == u"w:sz") {
            size =
                QString::number(reader.attributes().value(QStringLiteral("w:val")).toInt() / 2.0) +
                QStringLiteral("pt");
        } else if (name == u"text:span") {
            size = odtSizes.value(
                reader.attributes().value(QStringLiteral("text:style-name")).toString());
            if (reader.readElementText(QXmlStreamReader::IncludeChildElements) == text)
                return size;
        } else if (name == u"w:t" && reader.readElementText() == text) {
            return size;
        }
    }
    return QString();
}

// The names of the automatic styles of an ODF part whose properties set the attribute to the
// value.
QStringList OdtStylesWith(const QByteArray& xml, const QString& attribute, const QString& value)
{
    QStringList names;
    VisitOdtStyles(xml, [&](const QString& style, const QXmlStreamReader& element) {
        if (element.attributes().value(attribute) == value)
            names.append(style);
    });
    return names;
}

// How many of the elements of that name take one of the styles.
qsizetype CountStyled(const QByteArray& xml, const QString& element, const QString& styleAttribute,
                      const QStringList& styles)
{
    const QList<QXmlStreamAttributes> elements = Elements(xml, element);
    return std::count_if(elements.begin(), elements.end(), [&](const QXmlStreamAttributes& found) {
        return styles.contains(found.value(styleAttribute).toString());
    });
}

QString ElementText(const QByteArray& xml, const QString& name)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == name)
            return reader.readElementText();
    }
    return QString();
}

// The size of the first picture in twips, as the part places it.
QSize PictureSize(const QByteArray& xml, TOutputKind kind)
{
    if (kind == TOutputKind::Docx) {
        const QXmlStreamAttributes extent = Elements(xml, QStringLiteral("wp:extent")).value(0);
        return QSize(Attribute(extent, QStringLiteral("cx")).toInt() / 635,
                     Attribute(extent, QStringLiteral("cy")).toInt() / 635);
    }
    const QXmlStreamAttributes frame = Elements(xml, QStringLiteral("draw:frame")).value(0);
    const auto twips = [&](const QString& name) {
        return qRound(Attribute(frame, name).chopped(2).toDouble() * 20);
    };
    return QSize(twips(QStringLiteral("svg:width")), twips(QStringLiteral("svg:height")));
}

} // namespace

class TestWordExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // pandoc, a reader of both formats, finds the title block, every heading and every line of
    // every answer; characters beyond the first plane stay whole.
    void pandocReadsThePlan_data() { AddPlanRows(); }

    void pandocReadsThePlan()
    {
        QFETCH(TOutputKind, kind);
        QFETCH(TSamplePlan, plan);
        QFETCH(QString, logo);
        QFETCH(QStringList, written);
        const QString fileName = Export(kind, plan, logo);
        QVERIFY(!fileName.isEmpty());
        const QString text = Pandoc(fileName, kind);
        for (const QString& expected : ExpectedTexts(plan, written))
            QVERIFY2(text.contains(expected), qPrintable(expected.left(200)));
        QVERIFY(!text.contains(QChar(0xFFFD))); // nothing was read as a broken character
    }

    // The file's own paragraphs hold every answer exactly, its lines in one paragraph.
    void answersAreWrittenWhole_data() { AddPlanRows(); }

    void answersAreWrittenWhole()
    {
        QFETCH(TOutputKind, kind);
        QFETCH(TSamplePlan, plan);
        QFETCH(QString, logo);
        QFETCH(QStringList, written);
        const QStringList paragraphs =
            ParagraphTexts(BodyPart(Entries(Export(kind, plan, logo)), kind), kind);
        for (int step = 1; step <= 15; ++step) {
            const qsizetype heading = paragraphs.indexOf(SampleStepHeadings()[step - 1]);
            QVERIFY(heading >= 0);
            QCOMPARE(paragraphs.value(heading + 1), written[step - 1]);
        }
        QVERIFY(paragraphs.contains(plan.name));
        QVERIFY(paragraphs.contains(plan.author));
    }

    // Spaces are kept as typed, also where ODF readers would fold them, and tabs stay tabs.
    void spacesAndTabsAsTyped_data() { AddKindRows(); }

    void spacesAndTabsAsTyped()
    {
        QFETCH(TOutputKind, kind);
        const QString answer = QStringLiteral(
            "  two before,  two between,   three, a\ttab and one after \n  next line ");
        const TSamplePlan plan = WithAnswer(SamplePlan(10), 1, answer);
        const QStringList paragraphs =
            ParagraphTexts(BodyPart(Entries(Export(kind, plan, QString())), kind), kind);
        QVERIFY(paragraphs.contains(answer));
    }

    void packageHoldsItsParts_data() { AddPlanRows(); }

    void packageHoldsItsParts()
    {
        QFETCH(TOutputKind, kind);
        QFETCH(TSamplePlan, plan);
        QFETCH(QString, logo);
        QFETCH(QString, picture);
        const QList<TZipEntry> entries = Entries(Export(kind, plan, logo));
        QStringList required;
        if (kind == TOutputKind::Docx) {
            required = {"[Content_Types].xml", "_rels/.rels",
                        "docProps/core.xml",   "docProps/app.xml",
                        "word/styles.xml",     "word/settings.xml",
                        "word/header1.xml",    "word/footer1.xml",
                        "word/document.xml",   "word/_rels/document.xml.rels"};
            if (!picture.isEmpty())
                required << QStringLiteral("word/media/") + picture;
            QCOMPARE(OpcFaults(entries), QStringList());
        } else {
            required = {"mimetype", "content.xml", "styles.xml", "meta.xml",
                        "META-INF/manifest.xml"};
            if (!picture.isEmpty())
                required << QStringLiteral("Pictures/") + picture;
            QCOMPARE(ManifestFaults(entries), QStringList());
        }
        QStringList names = ZipEntryNames(entries);
        names.sort();
        required.sort();
        QCOMPARE(names, required);
        QCOMPARE(XmllintComplaints(entries), QString());
    }

    // The mimetype entry comes first, stored, without an extra field, so that the type is read
    // at a fixed place of the file: "mimetype" at byte 30 and the type at byte 38.
    void odtStartsWithItsMimeType()
    {
        const QString fileName = Export(TOutputKind::Odt, SamplePlan(10), QStringLiteral("sample"));
        const QList<TZipEntry> entries = Entries(fileName);
        QVERIFY(!entries.isEmpty());
        QCOMPARE(entries[0].name, QStringLiteral("mimetype"));
        QVERIFY(entries[0].stored);
        QCOMPARE(entries[0].data, OdtMimeType);
        const QByteArray bytes = ReadAllOrEmpty(fileName);
        QCOMPARE(bytes.mid(30, 8), QByteArray("mimetype"));
        QCOMPARE(bytes.mid(38, OdtMimeType.size()), OdtMimeType);
    }

    // The plan's name and author as the document's title and author, as in the PDF.
    void informationIsNameAndAuthor_data() { AddPlanRows(); }

    void informationIsNameAndAuthor()
    {
        QFETCH(TOutputKind, kind);
        QFETCH(TSamplePlan, plan);
        QFETCH(QString, logo);
        const QList<TZipEntry> entries = Entries(Export(kind, plan, logo));
        if (kind == TOutputKind::Docx) {
            const QByteArray core = ZipEntryData(entries, QStringLiteral("docProps/core.xml"));
            QCOMPARE(ElementText(core, QStringLiteral("dc:title")), plan.name);
            QCOMPARE(ElementText(core, QStringLiteral("dc:creator")), plan.author);
        } else {
            const QByteArray meta = ZipEntryData(entries, QStringLiteral("meta.xml"));
            QCOMPARE(ElementText(meta, QStringLiteral("dc:title")), plan.name);
            QCOMPARE(ElementText(meta, QStringLiteral("meta:initial-creator")), plan.author);
        }
    }

    // A4, margins of half an inch, the header and footer half an inch from the edge; the header
    // and both footer lines on every page, and "Page X of Y" as fields that the word processor
    // fills in.
    void everyPageHasItsHeaderAndFooters_data() { AddKindRows(); }

    void everyPageHasItsHeaderAndFooters()
    {
        QFETCH(TOutputKind, kind);
        const TSamplePlan plan = SamplePlan(300);
        const QList<TZipEntry> entries = Entries(Export(kind, plan, QStringLiteral("sample")));
        const QByteArray header = PagePart(entries, kind, QStringLiteral("header1"));
        const QByteArray footer = PagePart(entries, kind, QStringLiteral("footer1"));
        QStringList footerLines = ParagraphTexts(footer, kind);
        if (kind == TOutputKind::Docx) {
            const QByteArray body = BodyPart(entries, kind);
            const QXmlStreamAttributes size = Elements(body, QStringLiteral("w:pgSz")).value(0);
            QCOMPARE(Attribute(size, QStringLiteral("w:w")), QStringLiteral("11906"));
            QCOMPARE(Attribute(size, QStringLiteral("w:h")), QStringLiteral("16838"));
            const QXmlStreamAttributes margins = Elements(body, QStringLiteral("w:pgMar")).value(0);
            for (const char* side :
                 {"w:top", "w:bottom", "w:left", "w:right", "w:header", "w:footer"})
                QCOMPARE(Attribute(margins, QString::fromLatin1(side)), QStringLiteral("720"));
            QCOMPARE(Elements(body, QStringLiteral("w:headerReference")).size(), 1);
            QCOMPARE(Elements(body, QStringLiteral("w:footerReference")).size(), 1);
            QStringList fields;
            for (const QXmlStreamAttributes& field :
                 Elements(footer, QStringLiteral("w:fldSimple")))
                fields << Attribute(field, QStringLiteral("w:instr")).trimmed();
            QCOMPARE(fields, (QStringList{"PAGE", "NUMPAGES"}));
        } else {
            const QXmlStreamAttributes page =
                Elements(footer, QStringLiteral("style:page-layout-properties")).value(0);
            QCOMPARE(Attribute(page, QStringLiteral("fo:page-width")), QStringLiteral("595.3pt"));
            QCOMPARE(Attribute(page, QStringLiteral("fo:page-height")), QStringLiteral("841.9pt"));
            for (const char* side :
                 {"fo:margin-top", "fo:margin-bottom", "fo:margin-left", "fo:margin-right"})
                QCOMPARE(Attribute(page, QString::fromLatin1(side)), QStringLiteral("36pt"));
            QCOMPARE(Elements(footer, QStringLiteral("style:master-page")).size(), 1);
            QCOMPARE(Elements(footer, QStringLiteral("text:page-number")).size(), 1);
            QCOMPARE(Elements(footer, QStringLiteral("text:page-count")).size(), 1);
            footerLines.removeFirst(); // the header's, in the same part
        }
        QCOMPARE(ParagraphTexts(header, kind).first(), plan.header + u' ');
        QCOMPARE(footerLines, (QStringList{"", "Page 1 of 1", plan.footer1, plan.footer2}));
    }

    // Each step's table stays on one page where it fits: its rows do not split and the heading
    // row keeps with the answer (in ODF the table does not break between its rows); the heading
    // row is shaded silver, every cell has its half-point border.
    void stepsStayTogetherOnAPage_data() { AddKindRows(); }

    void stepsStayTogetherOnAPage()
    {
        QFETCH(TOutputKind, kind);
        const QByteArray body =
            BodyPart(Entries(Export(kind, SamplePlan(300), QStringLiteral("sample"))), kind);
        if (kind == TOutputKind::Docx) {
            QCOMPARE(Elements(body, QStringLiteral("w:tbl")).size(), 16); // title block and steps
            QCOMPARE(Elements(body, QStringLiteral("w:tr")).size(), 31);
            QCOMPARE(Elements(body, QStringLiteral("w:cantSplit")).size(), 31);
            QCOMPARE(Elements(body, QStringLiteral("w:keepNext")).size(), 15);
            QCOMPARE(Elements(body, QStringLiteral("w:tblLayout")).size(), 16);
            const QList<QXmlStreamAttributes> shading = Elements(body, QStringLiteral("w:shd"));
            QCOMPARE(shading.size(), 15);
            for (const QXmlStreamAttributes& cell : shading)
                QCOMPARE(Attribute(cell, QStringLiteral("w:fill")), QStringLiteral("C0C0C0"));
            const QList<QXmlStreamAttributes> borders = Elements(body, QStringLiteral("w:top"));
            const auto halfPoint = [](const QXmlStreamAttributes& border) {
                return Attribute(border, QStringLiteral("w:val")) == u"single" &&
                       Attribute(border, QStringLiteral("w:sz")) == u"4";
            };
            QCOMPARE(std::count_if(borders.begin(), borders.end(), halfPoint), 30);
            return;
        }
        QCOMPARE(Elements(body, QStringLiteral("table:table")).size(), 16);
        QCOMPARE(Elements(body, QStringLiteral("table:table-row")).size(), 31);
        const auto styled = [&](const QString& element, const QString& attribute,
                                const QString& value) {
            const QString styleAttribute = QStringLiteral("table:style-name");
            return CountStyled(body, element,
                               element == u"text:p" ? QStringLiteral("text:style-name")
                                                    : styleAttribute,
                               OdtStylesWith(body, attribute, value));
        };
        QCOMPARE(styled("table:table", "style:may-break-between-rows", "false"), 16);
        QCOMPARE(styled("table:table-row", "fo:keep-together", "always"), 31);
        QCOMPARE(styled("text:p", "fo:keep-with-next", "always"), 15);
        QCOMPARE(styled("table:table-cell", "fo:background-color", "#c0c0c0"), 15);
        QCOMPARE(styled("table:table-cell", "fo:border-top", "0.5pt solid #000000"), 30);
    }

    // The fonts of the template chosen: the plan's name at size N, the answers and headings at
    // size S.
    void fontsOfTheTemplate_data()
    {
        QTest::addColumn<TOutputKind>("kind");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QString>("nameSize");
        QTest::addColumn<QString>("answerSize");
        for (const TOutputKind kind : {TOutputKind::Docx, TOutputKind::Odt}) {
            const QString format = FormatOf(kind);
            QTest::addRow("%s: Small", qPrintable(format)) << kind << 0 << "9pt"
                                                           << "7pt";
            QTest::addRow("%s: Normal", qPrintable(format)) << kind << 1 << "11pt"
                                                            << "9pt";
            QTest::addRow("%s: Large", qPrintable(format)) << kind << 2 << "14pt"
                                                           << "11pt";
        }
    }

    void fontsOfTheTemplate()
    {
        QFETCH(TOutputKind, kind);
        QFETCH(int, fontSize);
        QFETCH(QString, nameSize);
        QFETCH(QString, answerSize);
        const TSamplePlan plan = WithAnswer(OfSize(fontSize), 1, QStringLiteral("A short answer"));
        const QByteArray body = BodyPart(Entries(Export(kind, plan, QString())), kind);
        QCOMPARE(FontSizeOf(body, plan.name), nameSize);
        QCOMPARE(FontSizeOf(body, plan.answers[0]), answerSize);
        QCOMPARE(FontSizeOf(body, SampleStepHeadings()[0]), answerSize);
    }

    // The logo as large as the PDF shows it: its own size where it fits its cell, scaled down to
    // the cell's width where it is wider; a JPEG logo kept as its own file.
    void logoAtTheSizeOfThePdf_data()
    {
        QTest::addColumn<TOutputKind>("kind");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<QString>("picture");
        const QString wide = LogoFile("wide.png", Filled(1000, 100, Qt::blue), "png");
        const QString tall = LogoFile("tall.png", Filled(100, 400, Qt::red), "png");
        const QString jpeg = LogoFile("small.jpg", Filled(240, 160, Qt::green), "jpeg");
        for (const TOutputKind kind : {TOutputKind::Docx, TOutputKind::Odt}) {
            const QString format = FormatOf(kind);
            QTest::addRow("%s: the sample logo", qPrintable(format))
                << kind << "sample" << QSize(3422, 1875) << "image1.png";
            QTest::addRow("%s: a tall logo", qPrintable(format))
                << kind << tall << QSize(469, 1875) << "image1.png";
            QTest::addRow("%s: a JPEG logo", qPrintable(format))
                << kind << jpeg << QSize(2813, 1875) << "image1.jpeg";
            QTest::addRow("%s: a logo wider than its cell", qPrintable(format))
                << kind << wide << QSize(3661, 366) << "image1.png";
        }
    }

    void logoAtTheSizeOfThePdf()
    {
        QFETCH(TOutputKind, kind);
        QFETCH(QString, logo);
        QFETCH(QSize, twips);
        QFETCH(QString, picture);
        const TSamplePlan plan = SamplePlan(10);
        const QList<TZipEntry> entries = Entries(Export(kind, plan, logo));
        QCOMPARE(PictureSize(BodyPart(entries, kind), kind), twips);
        // The PDF's pages, from the same settings.
        const TPageLayout pages(TfrmDocument(SampleKova(plan)).BuildDocument());
        QCOMPARE(pages.page(0).pictures.value(0).rect.size().toSize(), twips);
        const QByteArray stored =
            ZipEntryData(entries, (kind == TOutputKind::Docx ? QStringLiteral("word/media/")
                                                             : QStringLiteral("Pictures/")) +
                                      picture);
        if (picture.endsWith(u".jpeg"))
            QCOMPARE(stored, ReadAllOrMarker(logo));
        else
            QVERIFY(!QImage::fromData(stored, "PNG").isNull());
    }

    // A story without content has no part in a Word file and no place on the ODF page style;
    // the page's margins then reach to the body.
    void emptyHeaderAndFooterAreLeftOut_data() { AddKindRows(); }

    void emptyHeaderAndFooterAreLeftOut()
    {
        QFETCH(TOutputKind, kind);
        TDocument document = SampleDocument(SamplePlan(10));
        document.header.clear();
        document.footer.clear();
        const TDocumentInfo info{QStringLiteral("Name"), QStringLiteral("Author")};
        const QList<TZipEntry> entries =
            ReadZipEntries(kind == TOutputKind::Docx ? TDocxWriter::write(document, info)
                                                     : TOdtWriter::write(document, info));
        QCOMPARE(XmllintComplaints(entries), QString());
        const QStringList names = ZipEntryNames(entries);
        if (kind == TOutputKind::Docx) {
            QVERIFY(!names.contains(QStringLiteral("word/header1.xml")));
            QVERIFY(!names.contains(QStringLiteral("word/footer1.xml")));
            QCOMPARE(OpcFaults(entries), QStringList());
            QVERIFY(
                Elements(BodyPart(entries, kind), QStringLiteral("w:headerReference")).isEmpty());
            return;
        }
        const QByteArray styles = ZipEntryData(entries, QStringLiteral("styles.xml"));
        QVERIFY(Elements(styles, QStringLiteral("style:header")).isEmpty());
        QVERIFY(Elements(styles, QStringLiteral("style:footer")).isEmpty());
        const QXmlStreamAttributes page =
            Elements(styles, QStringLiteral("style:page-layout-properties")).value(0);
        QCOMPARE(Attribute(page, QStringLiteral("fo:margin-top")), QStringLiteral("36pt"));
    }
};

KOVA_TEST_MAIN(TestWordExport)
#include "tst_wordexport.moc"
