/*
 * Builds an ODF 1.2 text package in memory from a document model and writes it to a file.
 * TOdtPackage adds the parts in a fixed order. For content.xml and styles.xml, a TStoryWriter
 * writes the stories and names their styles through that part's TOdtStyles as it goes, so each
 * body goes to a buffer first and OdfPart then puts the collected automatic styles ahead of it.
 * Pictures and the table and frame counters live in one TOdtShared, so numbering runs through both
 * parts, and the manifest lists every picture either part added.
 */
#include "document/odt/OdtWriter.h"

#include "common/AtomicFile.h"
#include "common/MakerInfo.h"
#include "common/XmlSafeText.h"
#include "document/PackagePictures.h"
#include "document/RunText.h"
#include "document/TableGrid.h"
#include "document/WriteFailure.h"
#include "document/ZipPackage.h"
#include "document/layout/Placement.h"
#include "document/odt/OdtStyles.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

const QString MimeType = u"application/vnd.oasis.opendocument.text"_s;
const QString OdfVersion = u"1.2"_s;
// The master page names the page layout that writePageLayout writes; these two names tie them
// together.
const QString MasterPage = u"Standard"_s;
const QString PageLayout = u"PageLayout"_s;

// Lengths in points, as ODF writes them.
QString Points(qreal twips)
{
    // Model lengths are twips, 20 to a point: 720 twips gives 36pt, 30 gives 1.5pt.
    return QString::number(twips / 20.0) + u"pt"_s;
}

// A font family name as XSL-FO wants it: quoted when it holds a space.
QString FontFamily(const QString& family)
{
    const QString safe = XmlSafeText(family);
    // A name with a space has its own single quotes removed before being wrapped in them, so no
    // quote inside can end the quoting early: Times New Roman becomes 'Times New Roman'.
    return safe.contains(u' ') ? u'\'' + QString(safe).remove(u'\'') + u'\'' : safe;
}

// Declares on the root element every prefix the parts use; bodies written by separate writers rely
// on these declarations.
void WriteOdfNamespaces(QXmlStreamWriter& xml)
{
    const std::pair<QString, QString> namespaces[] = {
        {u"office"_s, u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"_s},
        {u"style"_s, u"urn:oasis:names:tc:opendocument:xmlns:style:1.0"_s},
        {u"text"_s, u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"_s},
        {u"table"_s, u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"_s},
        {u"draw"_s, u"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"_s},
        {u"fo"_s, u"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"_s},
        {u"svg"_s, u"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"_s},
        {u"xlink"_s, u"http://www.w3.org/1999/xlink"_s},
        {u"meta"_s, u"urn:oasis:names:tc:opendocument:xmlns:meta:1.0"_s},
        {u"dc"_s, u"http://purl.org/dc/elements/1.1/"_s},
    };
    for (const auto& [prefix, uri] : namespaces)
        xml.writeNamespace(uri, prefix);
}

// A part of the package whose content was written before the automatic styles that it uses, which
// come first in the file: the root element with the namespaces, what writeHead puts before the
// content (ending with a closed element), the content, and the root's end.
QByteArray OdfPart(const QString& root, const std::function<void(QXmlStreamWriter&)>& writeHead,
                   const QByteArray& content)
{
    QByteArray bytes;
    {
        // The root started by this writer is never ended by it, and the writer is gone before the
        // buffer is appended to by hand, so the root's end tag is added below.
        QXmlStreamWriter xml(&bytes);
        xml.writeStartDocument(u"1.0"_s);
        xml.writeStartElement(root);
        WriteOdfNamespaces(xml);
        xml.writeAttribute(u"office:version"_s, OdfVersion);
        writeHead(xml);
    }
    // The content comes from a writer that wrote no XML declaration, so it can sit between the
    // head and this end tag.
    const QByteArray end = "</" + root.toUtf8() + ">\n";
    bytes.reserve(bytes.size() + content.size() + end.size());
    bytes += content;
    bytes += end;
    return bytes;
}

// The character format in full, for the Western, Asian and complex scripts alike.
TOdtStyle::TProperties TextProperties(const TCharFormat& format)
{
    const QString family = FontFamily(format.fontFamily);
    // Half points: 24 gives 12pt.
    const QString size = QString::number(format.halfPoints / 2.0) + u"pt"_s;
    const QString weight = format.bold ? u"bold"_s : u"normal"_s;
    const QString style = format.italic ? u"italic"_s : u"normal"_s;
    TOdtStyle::TProperties properties{u"style:text-properties"_s, {}};
    // Western properties use the fo: prefix with no suffix, the other two the style: prefix with
    // the script as suffix, such as style:font-size-asian; one format always yields the same
    // attribute order, which TOdtStyles needs to match equal styles.
    for (const QString& script : {QString(), u"-asian"_s, u"-complex"_s}) {
        const QString prefix = script.isEmpty() ? u"fo:"_s : u"style:"_s;
        properties.attributes.append({prefix + u"font-family"_s + script, family});
        properties.attributes.append({prefix + u"font-size"_s + script, size});
        properties.attributes.append({prefix + u"font-weight"_s + script, weight});
        properties.attributes.append({prefix + u"font-style"_s + script, style});
    }
    properties.attributes.append({u"fo:color"_s, format.color.name()});
    properties.attributes.append(
        {u"style:text-underline-style"_s, format.underline ? u"solid"_s : u"none"_s});
    return properties;
}

QString Border(const TBorder& border)
{
    // Width is in twips: 20 in black gives 1pt solid #000000; a width of zero or less writes none.
    return border.width > 0 ? Points(border.width) + u" solid "_s + border.color.name() : u"none"_s;
}

// What the stories of one document share: its pictures, kept in Pictures/, and the numbers that
// name its tables and picture frames, which must differ throughout the document.
struct TOdtShared
{
    TPackagePictures pictures;
    // Incremented before use, so the first table is Table1 and the first frame Picture 1, across
    // both parts.
    int tables = 0;
    int frames = 0;
};

// The styles made from the model's formats, so that a format met in many paragraphs or runs is
// turned into its style once.
template <typename TFormat> class TStyleNames
{
public:
    // A linear search on the whole format; make runs only on a miss, so TOdtStyles sees each
    // format once per story writer. Formats that differ only in what the style leaves out still
    // end with one name, since TOdtStyles matches the finished styles.
    QString name(const TFormat& format, const std::function<QString()>& make)
    {
        for (const auto& [known, name] : m_names) {
            if (known == format)
                return name;
        }
        m_names.append({format, make()});
        return m_names.last().second;
    }

private:
    QList<std::pair<TFormat, QString>> m_names;
};

// A paragraph's own format, its mark's, and whether it keeps with the next.
using TParagraphStyleKey = std::tuple<TParagraphFormat, TCharFormat, bool>;

// Writes the blocks of one story (the body, the page header or the page footer) as ODF text, the
// styles it uses into its part's automatic styles.
class TStoryWriter
{
public:
    // Holds references only: xml, styles and shared must outlive the writer. textWidth is handed
    // to each TTableGrid to size tables.
    TStoryWriter(QXmlStreamWriter& xml, TOdtStyles& styles, TOdtShared& shared, int textWidth)
        : m_xml(xml), m_styles(styles), m_shared(shared), m_textWidth(textWidth)
    {}

    void writeBlocks(const QList<TBlock>& blocks)
    {
        // Blocks at this level never keep with the next; only table rows set keepWithNext.
        for (const TBlock& block : blocks) {
            if (const auto* paragraph = std::get_if<TParagraph>(&block))
                writeParagraph(*paragraph, false);
            else
                writeTable(std::get<TTable>(block));
        }
    }

private:
    void writeParagraph(const TParagraph& paragraph, bool keepWithNext);
    QString paragraphStyle(const TParagraph& paragraph, bool keepWithNext);
    QString textStyle(const TCharFormat& format);
    void writeRun(const TRun& run);
    void writeText(const QString& text);
    void writeCharacters(const TRunText& runText, const QString& characters);
    void writePicture(const TPicture& picture);
    void writeTable(const TTable& table);
    QString tableStyle(const TTableGrid& grid);
    void writeCell(const TTableCell& cell, const TTableGrid::TCellSpan& span, bool keepWithNext);
    QString cellStyle(const TTableCell& cell);

    QXmlStreamWriter& m_xml;
    TOdtStyles& m_styles;
    TOdtShared& m_shared;
    int m_textWidth;
    // Each story writer has its own caches, but the stories of one part share its TOdtStyles, so
    // the header and footer still reuse each other's styles.
    TStyleNames<TParagraphStyleKey> m_paragraphStyles;
    TStyleNames<TCharFormat> m_textStyles;
};

void TStoryWriter::writeParagraph(const TParagraph& paragraph, bool keepWithNext)
{
    m_xml.writeStartElement(u"text:p"_s);
    // The style is named before any run is written, since attributes must follow the start tag
    // directly; naming a style only adds to TOdtStyles and writes nothing to xml.
    m_xml.writeAttribute(u"text:style-name"_s, paragraphStyle(paragraph, keepWithNext));
    for (const TRun& run : paragraph.runs)
        writeRun(run);
    m_xml.writeEndElement();
}

// The paragraph's format, and its mark's character format, which sets the height of an empty
// paragraph.
QString TStoryWriter::paragraphStyle(const TParagraph& paragraph, bool keepWithNext)
{
    const TParagraphFormat& format = paragraph.format;
    const auto make = [&] {
        // Indexed by the alignment's integer value, so the enum's order must be start, center,
        // end, justify.
        static const QString alignments[] = {u"start"_s, u"center"_s, u"end"_s, u"justify"_s};
        TOdtStyle::TProperties properties{
            u"style:paragraph-properties"_s,
            {{u"fo:margin-top"_s, Points(format.spaceBefore)},
             {u"fo:margin-bottom"_s, Points(format.spaceAfter)},
             {u"fo:margin-left"_s, Points(format.leftIndent)},
             {u"fo:margin-right"_s, Points(format.rightIndent)},
             {u"fo:text-indent"_s, Points(format.firstLineIndent)},
             {u"fo:text-align"_s, alignments[int(format.alignment)]}}};
        if (keepWithNext)
            properties.attributes.append({u"fo:keep-with-next"_s, u"always"_s});
        // The family is paragraph, giving names P1, P2 in content.xml and MP1 in styles.xml.
        return m_styles.name({u"paragraph"_s, {properties, TextProperties(paragraph.markFormat)}});
    };
    // keepWithNext is in the key because it changes the properties, so one paragraph format in a
    // non-final row's cell and outside a table yields two styles.
    return m_paragraphStyles.name({format, paragraph.markFormat, keepWithNext}, make);
}

QString TStoryWriter::textStyle(const TCharFormat& format)
{
    return m_textStyles.name(format, [&] {
        return m_styles.name({u"text"_s, {TextProperties(format)}});
    });
}

void TStoryWriter::writeRun(const TRun& run)
{
    // A run with no picture, no field and no text writes nothing, not even an empty span.
    if (!run.picture && run.field.kind == TField::TKind::None && run.text.isEmpty())
        return;
    m_xml.writeStartElement(u"text:span"_s);
    m_xml.writeAttribute(u"text:style-name"_s, textStyle(run.format));
    // A picture wins over a field and text: a picture run's text is not written.
    if (run.picture) {
        writePicture(*run.picture);
    } else if (run.field.kind == TField::TKind::Page) {
        // The run's text goes inside the field element as the field's shown value.
        m_xml.writeStartElement(u"text:page-number"_s);
        m_xml.writeAttribute(u"text:select-page"_s, u"current"_s);
        writeText(run.text);
        m_xml.writeEndElement();
    } else if (run.field.kind == TField::TKind::NumPages) {
        m_xml.writeStartElement(u"text:page-count"_s);
        writeText(run.text);
        m_xml.writeEndElement();
    } else {
        writeText(run.text); // a merge field left unmerged shows its text
    }
    m_xml.writeEndElement();
}

void TStoryWriter::writeText(const QString& text)
{
    // TRunText splits the text into characters, line breaks and tabs; character pieces are written
    // through it, with their spaces handled by writeCharacters.
    const TRunText runText(text);
    for (const TRunText::TPiece& piece : runText.pieces()) {
        switch (piece.kind) {
        case TRunText::TPiece::TKind::Characters:
            writeCharacters(runText, piece.characters);
            break;
        case TRunText::TPiece::TKind::LineBreak:
            m_xml.writeEmptyElement(u"text:line-break"_s);
            break;
        case TRunText::TPiece::TKind::Tab:
            m_xml.writeEmptyElement(u"text:tab"_s);
            break;
        }
    }
}

// ODF readers fold a row of spaces into one and drop spaces at the start of a paragraph, so every
// space but one between two other characters is written as text:s, which counts them.
void TStoryWriter::writeCharacters(const TRunText& runText, const QString& characters)
{
    const QStringView text(characters);
    qsizetype written = 0;
    // For "a  b" with two spaces: at i=1 the row of spaces ends at 3 and is not lone, so "a" is
    // written, then text:s with c=2, and written moves to 3; "b" is written after the loop.
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u' ') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] == u' ')
            ++end;
        // Lone means one space with a character on each side within this piece; a space at the
        // piece's start or end, such as one next to a tab, is counted instead.
        const bool lone = end - i == 1 && i > 0 && end < text.size();
        if (!lone) {
            if (i > written)
                runText.writeCharacters(m_xml, text.mid(written, i - written).toString());
            m_xml.writeEmptyElement(u"text:s"_s);
            m_xml.writeAttribute(u"text:c"_s, QString::number(end - i));
            written = end;
        }
        i = end;
    }
    if (written < text.size())
        runText.writeCharacters(m_xml, written == 0 ? characters : text.mid(written).toString());
}

void TStoryWriter::writePicture(const TPicture& picture)
{
    const QString name = m_shared.pictures.add(picture);
    m_xml.writeStartElement(u"draw:frame"_s);
    // The frame counter is shared with the other part, so frame names differ across the whole
    // document.
    m_xml.writeAttribute(u"draw:name"_s, u"Picture "_s + QString::number(++m_shared.frames));
    // As-char anchoring keeps the picture in the text line; its size is converted from twips.
    m_xml.writeAttribute(u"text:anchor-type"_s, u"as-char"_s);
    m_xml.writeAttribute(u"svg:width"_s, Points(picture.widthTwips));
    m_xml.writeAttribute(u"svg:height"_s, Points(picture.heightTwips));
    // draw:image is an empty element, so the writeEndElement below closes the draw:frame.
    m_xml.writeEmptyElement(u"draw:image"_s);
    m_xml.writeAttribute(u"xlink:href"_s, u"Pictures/"_s + name);
    m_xml.writeAttribute(u"xlink:type"_s, u"simple"_s);
    m_xml.writeAttribute(u"xlink:show"_s, u"embed"_s);
    m_xml.writeAttribute(u"xlink:actuate"_s, u"onLoad"_s);
    m_xml.writeEndElement();
}

// Every row stays whole on a page, and the table does not break between its rows: a table that
// fits on one page stays on one. The paragraphs of the rows but the last keep with the next
// besides, as in the Word file. (Not a heading row, which would also keep a step's heading with
// its answer: some readers, pandoc among them, leave heading rows out.)
void TStoryWriter::writeTable(const TTable& table)
{
    // The grid turns the table and the text width into the column widths, the table's width and
    // left edge, and each cell's column span.
    const TTableGrid grid(table, m_textWidth);
    m_xml.writeStartElement(u"table:table"_s);
    m_xml.writeAttribute(u"table:name"_s, u"Table"_s + QString::number(++m_shared.tables));
    m_xml.writeAttribute(u"table:style-name"_s, tableStyle(grid));
    // Column styles go through TOdtStyles, so columns of one width share one style name.
    for (const int width : grid.columnWidths()) {
        m_xml.writeEmptyElement(u"table:table-column"_s);
        m_xml.writeAttribute(u"table:style-name"_s,
                             m_styles.name({u"table-column"_s,
                                            {{u"style:table-column-properties"_s,
                                              {{u"style:column-width"_s, Points(width)}}}}}));
    }
    // One row style serves every row of every table, since it holds nothing but keep-together.
    const QString rowStyle = m_styles.name(
        {u"table-row"_s,
         {{u"style:table-row-properties"_s, {{u"fo:keep-together"_s, u"always"_s}}}}});
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        m_xml.writeStartElement(u"table:table-row"_s);
        m_xml.writeAttribute(u"table:style-name"_s, rowStyle);
        const QList<TTableCell>& cells = table.rows[r].cells;
        for (qsizetype c = 0; c < cells.size(); ++c)
            writeCell(cells[c], grid.cell(r, c), r + 1 < table.rows.size());
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

QString TStoryWriter::tableStyle(const TTableGrid& grid)
{
    // table:align left lets fo:margin-left from the grid place the table; both lengths are twips
    // until Points.
    return m_styles.name({u"table"_s,
                          {{u"style:table-properties"_s,
                            {{u"style:width"_s, Points(grid.width())},
                             {u"table:align"_s, u"left"_s},
                             {u"fo:margin-left"_s, Points(grid.left())},
                             {u"style:may-break-between-rows"_s, u"false"_s}}}}});
}

void TStoryWriter::writeCell(const TTableCell& cell, const TTableGrid::TCellSpan& span,
                             bool keepWithNext)
{
    m_xml.writeStartElement(u"table:table-cell"_s);
    m_xml.writeAttribute(u"table:style-name"_s, cellStyle(cell));
    m_xml.writeAttribute(u"office:value-type"_s, u"string"_s);
    // A cell spanning three columns writes number-columns-spanned 3 and then two covered cells, so
    // the grid columns it covers are still filled.
    if (span.columns > 1)
        m_xml.writeAttribute(u"table:number-columns-spanned"_s, QString::number(span.columns));
    for (const TParagraph& paragraph : cell.paragraphs)
        writeParagraph(paragraph, keepWithNext);
    // A cell with no paragraphs gets one paragraph in a default TParagraph's format, so it is
    // never written empty.
    if (cell.paragraphs.isEmpty())
        writeParagraph(TParagraph(), keepWithNext);
    m_xml.writeEndElement();
    for (int covered = 1; covered < span.columns; ++covered)
        m_xml.writeEmptyElement(u"table:covered-table-cell"_s);
}

QString TStoryWriter::cellStyle(const TTableCell& cell)
{
    // Indexed by the vertical alignment's integer value: top, middle, bottom in the enum's order.
    static const QString alignments[] = {u"top"_s, u"middle"_s, u"bottom"_s};
    TOdtStyle::TProperties properties{
        u"style:table-cell-properties"_s,
        {{u"fo:padding-top"_s, Points(cell.paddingTop)},
         {u"fo:padding-left"_s, Points(cell.paddingLeft)},
         {u"fo:padding-bottom"_s, Points(cell.paddingBottom)},
         {u"fo:padding-right"_s, Points(cell.paddingRight)},
         {u"fo:border-top"_s, Border(cell.borderTop)},
         {u"fo:border-left"_s, Border(cell.borderLeft)},
         {u"fo:border-bottom"_s, Border(cell.borderBottom)},
         {u"fo:border-right"_s, Border(cell.borderRight)},
         {u"style:vertical-align"_s, alignments[int(cell.verticalAlignment)]}}};
    // Shading is optional; without it no background colour is written.
    if (cell.shading)
        properties.attributes.append({u"fo:background-color"_s, cell.shading->name()});
    return m_styles.name({u"table-cell"_s, {properties}});
}

// The OpenDocument text's package, part by part.
class TOdtPackage
{
public:
    // The document is kept as WithPicturesAsPlaced returns it. m_shared's pictures are built on
    // m_package, which is declared earlier and so constructed first; putting m_shared before
    // m_package would hand an unbuilt package to TPackagePictures.
    TOdtPackage(const TDocument& document, const TDocumentInfo& info)
        : m_document(WithPicturesAsPlaced(document)),
          m_info(info), m_shared{TPackagePictures(m_package, u"Pictures"_s)}
    {}

    QByteArray write();

private:
    QByteArray contentPart();
    QByteArray stylesPart();
    void writePageLayout(QXmlStreamWriter& xml) const;
    QByteArray metaPart() const;
    QByteArray manifestPart() const;

    const TDocument m_document;
    const TDocumentInfo m_info;
    TZipPackage m_package;
    TOdtShared m_shared;
};

// The mimetype first and stored as it is, so that a reader finds it at a fixed place.
QByteArray TOdtPackage::write()
{
    m_package.add(u"mimetype"_s, MimeType.toUtf8(), TZipPackage::TCompression::Stored);
    // content.xml goes before styles.xml, so body tables and frames take the lowest numbers.
    m_package.add(u"content.xml"_s, contentPart());
    m_package.add(u"styles.xml"_s, stylesPart());
    m_package.add(u"meta.xml"_s, metaPart());
    // The manifest comes last because it lists the pictures that both parts' stories added to
    // m_shared.
    m_package.add(u"META-INF/manifest.xml"_s, manifestPart());
    return m_package.pack();
}

QByteArray TOdtPackage::contentPart()
{
    // An empty prefix gives content.xml names like P1 and Table1, apart from the M-prefixed names
    // of styles.xml.
    TOdtStyles styles{QString()};
    QByteArray body;
    {
        // This writer writes no XML declaration and no namespaces, so its bytes can be placed
        // inside the root that OdfPart writes.
        QXmlStreamWriter xml(&body);
        xml.writeStartElement(u"office:body"_s);
        xml.writeStartElement(u"office:text"_s);
        TStoryWriter(xml, styles, m_shared, TextWidth(m_document.section))
            .writeBlocks(m_document.body);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    // Called by OdfPart after the body is complete, so styles holds every style the body named.
    const auto writeStyles = [&styles](QXmlStreamWriter& xml) {
        xml.writeStartElement(u"office:automatic-styles"_s);
        styles.write(xml);
        xml.writeEndElement();
    };
    return OdfPart(u"office:document-content"_s, writeStyles, body);
}

// The page style, whose header and footer hold the page header and footer of the document; the
// default paragraph avoids widows and orphans and sets tab stops every half inch.
QByteArray TOdtPackage::stylesPart()
{
    // The M prefix keeps these names apart from content.xml's, such as MP1 against P1.
    TOdtStyles styles(u"M"_s);
    QByteArray masterStyles;
    {
        QXmlStreamWriter xml(&masterStyles);
        xml.writeStartElement(u"office:master-styles"_s);
        xml.writeStartElement(u"style:master-page"_s);
        xml.writeAttribute(u"style:name"_s, MasterPage);
        xml.writeAttribute(u"style:page-layout-name"_s, PageLayout);
        const std::pair<QString, const QList<TBlock>*> stories[] = {
            {u"style:header"_s, &m_document.header}, {u"style:footer"_s, &m_document.footer}};
        for (const auto& [element, blocks] : stories) {
            // An empty story gets no header or footer element, matching the flags writePageLayout
            // uses to set the margins.
            if (blocks->isEmpty())
                continue;
            xml.writeStartElement(element);
            // A fresh story writer per story, sharing this part's styles and the document's
            // counters and pictures.
            TStoryWriter(xml, styles, m_shared, TextWidth(m_document.section)).writeBlocks(*blocks);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    const auto writeStyles = [&](QXmlStreamWriter& xml) {
        xml.writeStartElement(u"office:styles"_s);
        xml.writeStartElement(u"style:default-style"_s);
        xml.writeAttribute(u"style:family"_s, u"paragraph"_s);
        xml.writeEmptyElement(u"style:paragraph-properties"_s);
        xml.writeAttribute(u"fo:widows"_s, u"2"_s);
        xml.writeAttribute(u"fo:orphans"_s, u"2"_s);
        xml.writeAttribute(u"style:tab-stop-distance"_s, Points(720));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeStartElement(u"office:automatic-styles"_s);
        // The page layout is written beside the story styles, since it is an automatic style of
        // this part.
        writePageLayout(xml);
        styles.write(xml);
        xml.writeEndElement();
    };
    return OdfPart(u"office:document-styles"_s, writeStyles, masterStyles);
}

// ODF measures the page's margins to the header and footer, Word and our pages to the body: the
// header and footer are at least as high as the room between, so that the body starts where
// the margins say unless they are taller.
void TOdtPackage::writePageLayout(QXmlStreamWriter& xml) const
{
    const TSection& section = m_document.section;
    const bool header = !m_document.header.isEmpty();
    const bool footer = !m_document.footer.isEmpty();
    xml.writeStartElement(u"style:page-layout"_s);
    xml.writeAttribute(u"style:name"_s, PageLayout);
    xml.writeEmptyElement(u"style:page-layout-properties"_s);
    xml.writeAttribute(u"fo:page-width"_s, Points(section.pageWidth));
    xml.writeAttribute(u"fo:page-height"_s, Points(section.pageHeight));
    xml.writeAttribute(u"style:print-orientation"_s,
                       section.pageWidth > section.pageHeight ? u"landscape"_s : u"portrait"_s);
    xml.writeAttribute(u"fo:margin-top"_s,
                       Points(header ? section.headerDistance : section.marginTop));
    xml.writeAttribute(u"fo:margin-bottom"_s,
                       Points(footer ? section.footerDistance : section.marginBottom));
    xml.writeAttribute(u"fo:margin-left"_s, Points(section.marginLeft));
    xml.writeAttribute(u"fo:margin-right"_s, Points(section.marginRight));
    const std::tuple<bool, QString, QString, int> regions[] = {
        {header, u"style:header-style"_s, u"fo:margin-bottom"_s,
         section.marginTop - section.headerDistance},
        {footer, u"style:footer-style"_s, u"fo:margin-top"_s,
         section.marginBottom - section.footerDistance}};
    for (const auto& [present, element, spacing, room] : regions) {
        if (!present)
            continue;
        xml.writeStartElement(element);
        xml.writeEmptyElement(u"style:header-footer-properties"_s);
        // A distance greater than the margin makes the room negative, which is taken as zero
        // height.
        xml.writeAttribute(u"fo:min-height"_s, Points(std::max(0, room)));
        // spacing is the side facing the body: below the header, above the footer.
        xml.writeAttribute(spacing, Points(0));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

QByteArray TOdtPackage::metaPart() const
{
    // One writer for the whole part; writeEndDocument closes office:meta and the root.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(u"1.0"_s);
    xml.writeStartElement(u"office:document-meta"_s);
    WriteOdfNamespaces(xml);
    xml.writeAttribute(u"office:version"_s, OdfVersion);
    xml.writeStartElement(u"office:meta"_s);
    xml.writeTextElement(u"meta:generator"_s, QString::fromUtf8(MakerInfo::MessageCaption));
    xml.writeTextElement(u"dc:title"_s, XmlSafeText(m_info.title));
    xml.writeTextElement(u"meta:initial-creator"_s, XmlSafeText(m_info.author));
    xml.writeTextElement(u"dc:creator"_s, XmlSafeText(m_info.author));
    xml.writeEndDocument();
    return bytes;
}

QByteArray TOdtPackage::manifestPart() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(u"1.0"_s);
    xml.writeStartElement(u"manifest:manifest"_s);
    xml.writeNamespace(u"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"_s, u"manifest"_s);
    xml.writeAttribute(u"manifest:version"_s, OdfVersion);
    // The root entry / carries the package's mimetype and, below, the version.
    QList<std::pair<QString, QString>> entries = {{u"/"_s, MimeType},
                                                  {u"content.xml"_s, u"text/xml"_s},
                                                  {u"styles.xml"_s, u"text/xml"_s},
                                                  {u"meta.xml"_s, u"text/xml"_s}};
    for (const TPackagePictures::TFile& picture : m_shared.pictures.files())
        entries.append({u"Pictures/"_s + picture.name, picture.mediaType});
    for (const auto& [path, type] : entries) {
        xml.writeEmptyElement(u"manifest:file-entry"_s);
        xml.writeAttribute(u"manifest:full-path"_s, path);
        if (path == u"/")
            xml.writeAttribute(u"manifest:version"_s, OdfVersion);
        xml.writeAttribute(u"manifest:media-type"_s, type);
    }
    xml.writeEndDocument();
    return bytes;
}

} // namespace

QByteArray TOdtWriter::write(const TDocument& document, const TDocumentInfo& info)
{
    // A new package per call, so style names, counters and pictures start afresh.
    return TOdtPackage(document, info).write();
}

void WriteOdtFile(const TDocument& document, const QString& fileName, const TDocumentInfo& info)
{
    // The whole package is built in memory before anything is written to fileName.
    ThrowUnlessWritten(WriteFileAtomically(fileName, TOdtWriter::write(document, info)), fileName);
}
