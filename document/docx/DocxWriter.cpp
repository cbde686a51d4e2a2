/*
 * Turns a TDocument into the bytes of a Word (.docx) package and writes them to a file.
 * TDocxPackage adds each part to a TZipPackage in turn, and TStoryWriter writes the body, header
 * and footer as WordprocessingML. Each part that refers to others has a TRelationships of its own,
 * whose ids are handed to the elements that refer to those parts. One TDocxMedia is shared by
 * every story, so pictures all land in word/media and drawing numbers run on across header, footer
 * and body. Header and footer parts are added before the main part, because the main part's
 * section refers to them by the ids their relationships get.
 */
#include "document/docx/DocxWriter.h"

#include "common/AtomicFile.h"
#include "common/MakerInfo.h"
#include "common/XmlSafeText.h"
#include "document/PackagePictures.h"
#include "document/RunText.h"
#include "document/TableGrid.h"
#include "document/WriteFailure.h"
#include "document/ZipPackage.h"
#include "document/layout/Placement.h"

#include <QXmlStreamWriter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The namespace of relationship types for Office documents; TRelationships::add appends a kind to
// it, giving for example .../relationships/styles.
const QString RelationshipsNamespace =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships"_s;
// Prefix of the Office content types; contentTypes() appends each part's own suffix, giving for
// example application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml.
const QString ContentTypes = u"application/vnd.openxmlformats-officedocument."_s;

// A drawing's lengths are in English Metric Units, 914400 to the inch.
constexpr qint64 EmusPerTwip = 635;

QString Number(qint64 value)
{
    return QString::number(value);
}

// A border's width in eighths of a point, within what Word accepts.
int BorderEighths(int twips)
{
    // Twips to eighths of a point: a twip is a twentieth of a point, so twips*8/20, with integer
    // division. 20 twips give 8; 1 twip gives 0, raised to 2; 300 twips give 120, lowered to 96.
    return std::clamp(twips * 8 / 20, 2, 96);
}

QString HexColour(const QColor& colour)
{
    // QColor::name gives #rrggbb; dropping the # and upper-casing gives Word's form, so pure red
    // becomes FF0000. Alpha is not written.
    return colour.name().mid(1).toUpper();
}

// The document's default character format, which every run's format is written against: Word's
// own default is another font and size.
const TCharFormat DefaultFormat;

// The font of every script: Latin, East Asian and complex.
void WriteFonts(QXmlStreamWriter& xml, const QString& family)
{
    xml.writeEmptyElement(u"w:rFonts"_s);
    // XmlSafeText is applied once and the result is reused for every attribute.
    const QString font = XmlSafeText(family);
    // The same family goes into all four attributes, so every script is shown in that one font.
    for (const QString& script : {u"w:ascii"_s, u"w:hAnsi"_s, u"w:eastAsia"_s, u"w:cs"_s})
        xml.writeAttribute(script, font);
}

// The namespaces of WordprocessingML and of the drawings in it, declared on a part's root.
void WriteWordNamespaces(QXmlStreamWriter& xml)
{
    // Every WordprocessingML part gets all five declarations on its root, whether or not it holds
    // drawings, so TStoryWriter can use the w:, r:, wp:, a: and pic: prefixes anywhere below.
    xml.writeNamespace(u"http://schemas.openxmlformats.org/wordprocessingml/2006/main"_s, u"w"_s);
    xml.writeNamespace(RelationshipsNamespace, u"r"_s);
    xml.writeNamespace(u"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"_s,
                       u"wp"_s);
    xml.writeNamespace(u"http://schemas.openxmlformats.org/drawingml/2006/main"_s, u"a"_s);
    xml.writeNamespace(u"http://schemas.openxmlformats.org/drawingml/2006/picture"_s, u"pic"_s);
}

// The parts that one part refers to, each by an id of its own.
class TRelationships
{
public:
    // The id of a relationship of the kind (the last word of its type, for the types of Office
    // documents) to the target, a path relative to the part's folder.
    QString add(const QString& kind, const QString& target)
    {
        // For the kind image this gives the type ending in /relationships/image.
        return addWithType(RelationshipsNamespace + u'/' + kind, target);
    }
    QString addWithType(const QString& type, const QString& target)
    {
        // An id is the entry's 1-based position: the third entry added gets rId3. Nothing is ever
        // removed, so xml() rebuilds the same ids from the positions alone.
        m_entries.append({type, target});
        return u"rId"_s + Number(m_entries.size());
    }
    // Lets a header or footer skip its .rels part when it holds no pictures.
    bool isEmpty() const { return m_entries.isEmpty(); }

    QByteArray xml() const
    {
        QByteArray bytes;
        QXmlStreamWriter xml(&bytes);
        // The true argument marks the XML declaration as standalone, as every part here does.
        xml.writeStartDocument(u"1.0"_s, true);
        xml.writeStartElement(u"Relationships"_s);
        xml.writeDefaultNamespace(
            u"http://schemas.openxmlformats.org/package/2006/relationships"_s);
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            xml.writeEmptyElement(u"Relationship"_s);
            // Must match the numbering in addWithType: index i is written as rId(i+1).
            xml.writeAttribute(u"Id"_s, u"rId"_s + Number(i + 1));
            xml.writeAttribute(u"Type"_s, m_entries[i].type);
            xml.writeAttribute(u"Target"_s, m_entries[i].target);
        }
        xml.writeEndDocument();
        return bytes;
    }

private:
    struct TEntry
    {
        QString type;
        QString target;
    };
    // Kept in the order added, which fixes each entry's id.
    QList<TEntry> m_entries;
};

// What the parts of one document share: its pictures, kept in word/media, and the numbers of the
// drawings that show them, which must differ throughout the document.
struct TDocxMedia
{
    // Gives each picture the name under which it is kept in the package's word/media folder, for
    // all stories alike.
    TPackagePictures pictures;
    // The last drawing number handed out; writePicture increments it before use, so numbers start
    // at 1 and do not repeat across header, footer and body.
    int drawings = 0;
};

// Writes the blocks of one story (the body, the page header or the page footer) as
// WordprocessingML, its pictures into the document's media with relationships of its own part.
class TStoryWriter
{
public:
    // Holds references only: the XML writer, relationships and media must outlive the story
    // writer. textWidth is passed on to TTableGrid to size tables.
    TStoryWriter(QXmlStreamWriter& xml, TRelationships& relationships, TDocxMedia& media,
                 int textWidth)
        : m_xml(xml), m_relationships(relationships), m_media(media), m_textWidth(textWidth)
    {}

    // Word wants every story to end with a paragraph: one after a table at the end, and the only
    // one of an empty story.
    void writeStory(const QList<TBlock>& blocks)
    {
        for (const TBlock& block : blocks) {
            // A block is either a paragraph or a table, so anything that is not a paragraph is
            // read as a table.
            if (const auto* paragraph = std::get_if<TParagraph>(&block))
                writeParagraph(*paragraph, false);
            else
                writeTable(std::get<TTable>(block));
        }
        // For example, blocks [paragraph, table] get a trailing empty paragraph, [] gets a single
        // one, and [table, paragraph] gets none.
        if (blocks.isEmpty() || !std::holds_alternative<TParagraph>(blocks.last()))
            writeParagraph(TParagraph(), false);
    }

private:
    void writeParagraph(const TParagraph& paragraph, bool keepWithNext);
    void writeParagraphProperties(const TParagraph& paragraph, bool keepWithNext);
    void writeRunProperties(const TCharFormat& format);
    void writeRun(const TRun& run);
    void writeTextRun(const TCharFormat& format, const QString& text);
    void writeField(const TRun& run);
    void writePicture(const TPicture& picture);
    void writeGraphic(const TPicture& picture, const QString& name);
    void writeTable(const TTable& table);
    void writeCell(const TTableCell& cell, const TTableGrid::TCellSpan& span, bool keepWithNext);
    void writeCellBorders(const TTableCell& cell);
    void writeLength(const QString& element, int twips);
    void writeValue(const QString& element, const QString& value);
    void writeExtent(const QString& element, const TPicture& picture);

    QXmlStreamWriter& m_xml;
    TRelationships& m_relationships;
    TDocxMedia& m_media;
    int m_textWidth;
};

// keepWithNext is true only for paragraphs in table rows that have a row after them; story-level
// paragraphs always pass false.
void TStoryWriter::writeParagraph(const TParagraph& paragraph, bool keepWithNext)
{
    m_xml.writeStartElement(u"w:p"_s);
    // w:pPr must come first in w:p, before any run.
    writeParagraphProperties(paragraph, keepWithNext);
    for (const TRun& run : paragraph.runs)
        writeRun(run);
    m_xml.writeEndElement();
}

// What differs from the document's defaults (no spacing, no indents, left aligned), in the order
// that the schema gives.
void TStoryWriter::writeParagraphProperties(const TParagraph& paragraph, bool keepWithNext)
{
    const TParagraphFormat& format = paragraph.format;
    m_xml.writeStartElement(u"w:pPr"_s);
    if (keepWithNext)
        m_xml.writeEmptyElement(u"w:keepNext"_s);
    // Both attributes are written when either one is non-zero, so a zero on the other side is
    // stated explicitly.
    if (format.spaceBefore != 0 || format.spaceAfter != 0) {
        m_xml.writeEmptyElement(u"w:spacing"_s);
        m_xml.writeAttribute(u"w:before"_s, Number(format.spaceBefore));
        m_xml.writeAttribute(u"w:after"_s, Number(format.spaceAfter));
    }
    if (format.leftIndent != 0 || format.rightIndent != 0 || format.firstLineIndent != 0) {
        m_xml.writeEmptyElement(u"w:ind"_s);
        m_xml.writeAttribute(u"w:left"_s, Number(format.leftIndent));
        m_xml.writeAttribute(u"w:right"_s, Number(format.rightIndent));
        // A negative first-line indent is a hanging indent, which Word wants as a positive
        // w:hanging: -360 becomes w:hanging="360"; zero or a positive value goes to w:firstLine.
        if (format.firstLineIndent < 0)
            m_xml.writeAttribute(u"w:hanging"_s, Number(-format.firstLineIndent));
        else
            m_xml.writeAttribute(u"w:firstLine"_s, Number(format.firstLineIndent));
    }
    // Indexed by the TAlignment value, so the array must follow that enum's order; "both" is
    // Word's value for justified text.
    static const QString alignments[] = {u"left"_s, u"center"_s, u"right"_s, u"both"_s};
    if (format.alignment != TAlignment::Left)
        writeValue(u"w:jc"_s, alignments[int(format.alignment)]);
    // The paragraph mark's own character format, written last inside w:pPr as its w:rPr.
    writeRunProperties(paragraph.markFormat);
    m_xml.writeEndElement();
}

// What differs from the document's default character format (DefaultFormat), in the order that
// the schema gives.
void TStoryWriter::writeRunProperties(const TCharFormat& format)
{
    // A w:rPr is written even when nothing differs, and is then empty.
    m_xml.writeStartElement(u"w:rPr"_s);
    if (format.fontFamily != DefaultFormat.fontFamily)
        WriteFonts(m_xml, format.fontFamily);
    // Bold and italic are written whenever set, each with its complex-script twin (bCs, iCs), so
    // right-to-left text follows too.
    if (format.bold) {
        m_xml.writeEmptyElement(u"w:b"_s);
        m_xml.writeEmptyElement(u"w:bCs"_s);
    }
    if (format.italic) {
        m_xml.writeEmptyElement(u"w:i"_s);
        m_xml.writeEmptyElement(u"w:iCs"_s);
    }
    // Compared through rgb(), so a colour that differs only in alpha writes nothing.
    if (format.color.rgb() != DefaultFormat.color.rgb())
        writeValue(u"w:color"_s, HexColour(format.color));
    // Sizes are in half points for both Latin and complex scripts: 22 means 11 pt.
    if (format.halfPoints != DefaultFormat.halfPoints) {
        writeValue(u"w:sz"_s, Number(format.halfPoints));
        writeValue(u"w:szCs"_s, Number(format.halfPoints));
    }
    if (format.underline)
        writeValue(u"w:u"_s, u"single"_s);
    m_xml.writeEndElement();
}

void TStoryWriter::writeRun(const TRun& run)
{
    // A picture takes precedence over fields and text; a run with no picture, no page field and no
    // text writes nothing at all.
    if (run.picture) {
        m_xml.writeStartElement(u"w:r"_s);
        writeRunProperties(run.format);
        writePicture(*run.picture);
        m_xml.writeEndElement();
    } else if (run.field.kind == TField::TKind::Page || run.field.kind == TField::TKind::NumPages) {
        writeField(run);
    } else if (!run.text.isEmpty()) {
        writeTextRun(run.format, run.text); // a merge field left unmerged shows its text
    }
}

void TStoryWriter::writeTextRun(const TCharFormat& format, const QString& text)
{
    m_xml.writeStartElement(u"w:r"_s);
    writeRunProperties(format);
    // TRunText splits the text into characters, line breaks and tabs, each written as its own
    // element inside the one w:r.
    const TRunText runText(text);
    for (const TRunText::TPiece& piece : runText.pieces()) {
        switch (piece.kind) {
        case TRunText::TPiece::TKind::Characters:
            m_xml.writeStartElement(u"w:t"_s);
            // Without preserve, a reader may drop the leading and trailing spaces of a piece.
            m_xml.writeAttribute(u"xml:space"_s, u"preserve"_s);
            // The characters are written through runText rather than directly on m_xml.
            runText.writeCharacters(m_xml, piece.characters);
            m_xml.writeEndElement();
            break;
        case TRunText::TPiece::TKind::LineBreak:
            m_xml.writeEmptyElement(u"w:br"_s);
            break;
        case TRunText::TPiece::TKind::Tab:
            m_xml.writeEmptyElement(u"w:tab"_s);
            break;
        }
    }
    m_xml.writeEndElement();
}

// The page fields as Word keeps them, with the result they had when written.
void TStoryWriter::writeField(const TRun& run)
{
    // w:fldSimple holds the instruction, and inside it the run whose text is the result as laid
    // out, which a reader shows until it updates the field.
    m_xml.writeStartElement(u"w:fldSimple"_s);
    m_xml.writeAttribute(u"w:instr"_s,
                         run.field.kind == TField::TKind::Page ? u" PAGE "_s : u" NUMPAGES "_s);
    writeTextRun(run.format, run.text);
    m_xml.writeEndElement();
}

void TStoryWriter::writePicture(const TPicture& picture)
{
    // The name under which the picture is kept; the image relationship below points at media/NAME,
    // relative to the part's folder, word/.
    const QString name = m_media.pictures.add(picture);
    // Pre-increment, so the document's first drawing gets id 1.
    const QString id = Number(++m_media.drawings);
    m_xml.writeStartElement(u"w:drawing"_s);
    m_xml.writeStartElement(u"wp:inline"_s);
    // Inline, with no distance to the surrounding text on any side.
    for (const QString& distance : {u"distT"_s, u"distB"_s, u"distL"_s, u"distR"_s})
        m_xml.writeAttribute(distance, u"0"_s);
    // The size in EMUs; it is written again as a:ext below, from the same twips.
    writeExtent(u"wp:extent"_s, picture);
    m_xml.writeEmptyElement(u"wp:docPr"_s);
    m_xml.writeAttribute(u"id"_s, id);
    m_xml.writeAttribute(u"name"_s, u"Picture "_s + id);
    m_xml.writeStartElement(u"wp:cNvGraphicFramePr"_s);
    m_xml.writeEmptyElement(u"a:graphicFrameLocks"_s);
    // Asks the reader to keep the picture's proportions when it is resized.
    m_xml.writeAttribute(u"noChangeAspect"_s, u"1"_s);
    m_xml.writeEndElement();
    writeGraphic(picture, name);
    m_xml.writeEndElement();
    m_xml.writeEndElement();
}

void TStoryWriter::writeGraphic(const TPicture& picture, const QString& name)
{
    m_xml.writeStartElement(u"a:graphic"_s);
    m_xml.writeStartElement(u"a:graphicData"_s);
    m_xml.writeAttribute(u"uri"_s, u"http://schemas.openxmlformats.org/drawingml/2006/picture"_s);
    m_xml.writeStartElement(u"pic:pic"_s);
    m_xml.writeStartElement(u"pic:nvPicPr"_s);
    m_xml.writeEmptyElement(u"pic:cNvPr"_s);
    m_xml.writeAttribute(u"id"_s, u"0"_s);
    m_xml.writeAttribute(u"name"_s, name);
    m_xml.writeEmptyElement(u"pic:cNvPicPr"_s);
    m_xml.writeEndElement();
    m_xml.writeStartElement(u"pic:blipFill"_s);
    m_xml.writeEmptyElement(u"a:blip"_s);
    // The relationship goes into this story's own TRelationships, so a picture in the header takes
    // its id from header1.xml.rels, not from the main part's.
    m_xml.writeAttribute(u"r:embed"_s, m_relationships.add(u"image"_s, u"media/"_s + name));
    // Stretching to fillRect scales the picture to fill its extent.
    m_xml.writeStartElement(u"a:stretch"_s);
    m_xml.writeEmptyElement(u"a:fillRect"_s);
    m_xml.writeEndElement();
    m_xml.writeEndElement();
    m_xml.writeStartElement(u"pic:spPr"_s);
    m_xml.writeStartElement(u"a:xfrm"_s);
    m_xml.writeEmptyElement(u"a:off"_s);
    m_xml.writeAttribute(u"x"_s, u"0"_s);
    m_xml.writeAttribute(u"y"_s, u"0"_s);
    writeExtent(u"a:ext"_s, picture);
    m_xml.writeEndElement();
    m_xml.writeStartElement(u"a:prstGeom"_s);
    m_xml.writeAttribute(u"prst"_s, u"rect"_s);
    m_xml.writeEmptyElement(u"a:avLst"_s);
    m_xml.writeEndElement();
    m_xml.writeEndElement();
    m_xml.writeEndElement();
    m_xml.writeEndElement();
    m_xml.writeEndElement();
}

// Columns of a fixed width, so that Word does not fit them to their content. Every row stays
// whole on a page, and every row but the last stays with the next, which keeps a table that fits
// on one page.
void TStoryWriter::writeTable(const TTable& table)
{
    // TTableGrid works out the table's width, its left indent, the column widths and each cell's
    // span within m_textWidth.
    const TTableGrid grid(table, m_textWidth);
    m_xml.writeStartElement(u"w:tbl"_s);
    m_xml.writeStartElement(u"w:tblPr"_s);
    writeLength(u"w:tblW"_s, grid.width());
    writeLength(u"w:tblInd"_s, grid.left());
    m_xml.writeEmptyElement(u"w:tblLayout"_s);
    m_xml.writeAttribute(u"w:type"_s, u"fixed"_s);
    m_xml.writeEndElement();
    m_xml.writeStartElement(u"w:tblGrid"_s);
    for (const int width : grid.columnWidths()) {
        m_xml.writeEmptyElement(u"w:gridCol"_s);
        m_xml.writeAttribute(u"w:w"_s, Number(width));
    }
    m_xml.writeEndElement();
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        m_xml.writeStartElement(u"w:tr"_s);
        m_xml.writeStartElement(u"w:trPr"_s);
        // cantSplit keeps each row whole on one page.
        m_xml.writeEmptyElement(u"w:cantSplit"_s);
        m_xml.writeEndElement();
        const QList<TTableCell>& cells = table.rows[r].cells;
        for (qsizetype c = 0; c < cells.size(); ++c)
            writeCell(cells[c], grid.cell(r, c), r + 1 < table.rows.size());
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

void TStoryWriter::writeCell(const TTableCell& cell, const TTableGrid::TCellSpan& span,
                             bool keepWithNext)
{
    m_xml.writeStartElement(u"w:tc"_s);
    m_xml.writeStartElement(u"w:tcPr"_s);
    // The children of w:tcPr in schema order: width, span, borders, shading, margins, vertical
    // alignment.
    writeLength(u"w:tcW"_s, span.width);
    // gridSpan is written only for a cell that covers more than one grid column.
    if (span.columns > 1)
        writeValue(u"w:gridSpan"_s, Number(span.columns));
    writeCellBorders(cell);
    if (cell.shading) {
        m_xml.writeEmptyElement(u"w:shd"_s);
        // A clear pattern in the automatic colour, so only the fill colour shows.
        m_xml.writeAttribute(u"w:val"_s, u"clear"_s);
        m_xml.writeAttribute(u"w:color"_s, u"auto"_s);
        m_xml.writeAttribute(u"w:fill"_s, HexColour(*cell.shading));
    }
    // Each cell states its own padding, since the default table style in stylesPart sets zero cell
    // margins.
    m_xml.writeStartElement(u"w:tcMar"_s);
    writeLength(u"w:top"_s, cell.paddingTop);
    writeLength(u"w:left"_s, cell.paddingLeft);
    writeLength(u"w:bottom"_s, cell.paddingBottom);
    writeLength(u"w:right"_s, cell.paddingRight);
    m_xml.writeEndElement();
    // Indexed by the cell's vertical alignment value, so it must follow that enum's order.
    static const QString alignments[] = {u"top"_s, u"center"_s, u"bottom"_s};
    writeValue(u"w:vAlign"_s, alignments[int(cell.verticalAlignment)]);
    m_xml.writeEndElement();
    // keepWithNext goes to every paragraph of the cell, which is how the row stays with the next
    // one.
    for (const TParagraph& paragraph : cell.paragraphs)
        writeParagraph(paragraph, keepWithNext);
    if (cell.paragraphs.isEmpty()) // a cell holds at least one paragraph
        writeParagraph(TParagraph(), keepWithNext);
    m_xml.writeEndElement();
}

void TStoryWriter::writeCellBorders(const TTableCell& cell)
{
    // The four sides in schema order: top, left, bottom, right.
    const std::pair<QString, const TBorder*> sides[] = {{u"w:top"_s, &cell.borderTop},
                                                        {u"w:left"_s, &cell.borderLeft},
                                                        {u"w:bottom"_s, &cell.borderBottom},
                                                        {u"w:right"_s, &cell.borderRight}};
    m_xml.writeStartElement(u"w:tcBorders"_s);
    for (const auto& [side, border] : sides) {
        m_xml.writeEmptyElement(side);
        // A side with zero or negative width is written as nil, which removes the border instead
        // of leaving one from a style.
        if (border->width <= 0) {
            m_xml.writeAttribute(u"w:val"_s, u"nil"_s);
            continue;
        }
        m_xml.writeAttribute(u"w:val"_s, u"single"_s);
        // Width in eighths of a point through BorderEighths: 15 twips become 6.
        m_xml.writeAttribute(u"w:sz"_s, Number(BorderEighths(border->width)));
        // No extra space between the border and the text.
        m_xml.writeAttribute(u"w:space"_s, u"0"_s);
        m_xml.writeAttribute(u"w:color"_s, HexColour(border->color));
    }
    m_xml.writeEndElement();
}

// Every twips length is written with type dxa, Word's name for twentieths of a point.
void TStoryWriter::writeLength(const QString& element, int twips)
{
    m_xml.writeEmptyElement(element);
    m_xml.writeAttribute(u"w:w"_s, Number(twips));
    m_xml.writeAttribute(u"w:type"_s, u"dxa"_s);
}

void TStoryWriter::writeValue(const QString& element, const QString& value)
{
    m_xml.writeEmptyElement(element);
    m_xml.writeAttribute(u"w:val"_s, value);
}

void TStoryWriter::writeExtent(const QString& element, const TPicture& picture)
{
    m_xml.writeEmptyElement(element);
    // Twips times 635: 1440 twips, one inch, give 914400 EMUs.
    m_xml.writeAttribute(u"cx"_s, Number(picture.widthTwips * EmusPerTwip));
    m_xml.writeAttribute(u"cy"_s, Number(picture.heightTwips * EmusPerTwip));
}

// The Word document's package, part by part.
class TDocxPackage
{
public:
    // m_package is declared before m_media, so it is built first and can be handed to
    // TPackagePictures here. The document is kept as WithPicturesAsPlaced returns it, and every
    // story is written from that copy.
    TDocxPackage(const TDocument& document, const TDocumentInfo& info)
        : m_document(WithPicturesAsPlaced(document)),
          m_info(info), m_media{TPackagePictures(m_package, u"word/media"_s)}
    {}

    QByteArray write();

private:
    QByteArray contentTypes() const;
    QByteArray packageRelationships() const;
    QString addStoryPart(const QString& root, const QString& name, const QList<TBlock>& blocks);
    QByteArray documentPart(const QString& headerId, const QString& footerId);
    void writeSection(QXmlStreamWriter& xml, const QString& headerId,
                      const QString& footerId) const;
    QByteArray stylesPart() const;
    QByteArray settingsPart() const;
    QByteArray corePropertiesPart() const;
    QByteArray applicationPart() const;

    const TDocument m_document;
    const TDocumentInfo m_info;
    TZipPackage m_package;
    TDocxMedia m_media;
    // The body's pictures and the header and footer parts take their ids from this, in the order
    // write() adds them.
    TRelationships m_relationships; // of the main part, word/document.xml
};

QByteArray TDocxPackage::write()
{
    m_package.add(u"[Content_Types].xml"_s, contentTypes());
    m_package.add(u"_rels/.rels"_s, packageRelationships());
    m_package.add(u"docProps/core.xml"_s, corePropertiesPart());
    m_package.add(u"docProps/app.xml"_s, applicationPart());
    // Styles and settings are added first and take rId1 and rId2; the header then takes rId3 and
    // the footer rId4 (rId3 if there is no header); the body's pictures follow.
    m_relationships.add(u"styles"_s, u"styles.xml"_s);
    m_package.add(u"word/styles.xml"_s, stylesPart());
    m_relationships.add(u"settings"_s, u"settings.xml"_s);
    m_package.add(u"word/settings.xml"_s, settingsPart());
    // Header and footer parts come before the main part, since documentPart writes their ids into
    // the section.
    const QString headerId = addStoryPart(u"w:hdr"_s, u"header"_s, m_document.header);
    const QString footerId = addStoryPart(u"w:ftr"_s, u"footer"_s, m_document.footer);
    // documentPart adds the body's picture relationships to m_relationships, so its .rels must be
    // written only after it.
    m_package.add(u"word/document.xml"_s, documentPart(headerId, footerId));
    m_package.add(u"word/_rels/document.xml.rels"_s, m_relationships.xml());
    return m_package.pack();
}

QByteArray TDocxPackage::contentTypes() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"Types"_s);
    xml.writeDefaultNamespace(u"http://schemas.openxmlformats.org/package/2006/content-types"_s);
    // Parts are typed by extension: relationships, plain xml, and pictures kept as .png or .jpeg.
    const std::pair<QString, QString> defaults[] = {
        {u"rels"_s, u"application/vnd.openxmlformats-package.relationships+xml"_s},
        {u"xml"_s, u"application/xml"_s},
        {u"png"_s, u"image/png"_s},
        {u"jpeg"_s, u"image/jpeg"_s}};
    for (const auto& [extension, type] : defaults) {
        xml.writeEmptyElement(u"Default"_s);
        xml.writeAttribute(u"Extension"_s, extension);
        xml.writeAttribute(u"ContentType"_s, type);
    }
    // These suffixes are appended to ContentTypes.
    QList<std::pair<QString, QString>> overrides = {
        {u"/word/document.xml"_s, u"wordprocessingml.document.main+xml"_s},
        {u"/word/styles.xml"_s, u"wordprocessingml.styles+xml"_s},
        {u"/word/settings.xml"_s, u"wordprocessingml.settings+xml"_s},
        {u"/docProps/app.xml"_s, u"extended-properties+xml"_s}};
    // Only a non-empty story gets a part from addStoryPart, so only then is an override written
    // for it.
    if (!m_document.header.isEmpty())
        overrides.append({u"/word/header1.xml"_s, u"wordprocessingml.header+xml"_s});
    if (!m_document.footer.isEmpty())
        overrides.append({u"/word/footer1.xml"_s, u"wordprocessingml.footer+xml"_s});
    for (const auto& [part, type] : overrides) {
        xml.writeEmptyElement(u"Override"_s);
        xml.writeAttribute(u"PartName"_s, part);
        xml.writeAttribute(u"ContentType"_s, ContentTypes + type);
    }
    // The core properties' type lies outside the officedocument prefix, so it is written on its
    // own.
    xml.writeEmptyElement(u"Override"_s);
    xml.writeAttribute(u"PartName"_s, u"/docProps/core.xml"_s);
    xml.writeAttribute(u"ContentType"_s,
                       u"application/vnd.openxmlformats-package.core-properties+xml"_s);
    xml.writeEndDocument();
    return bytes;
}

QByteArray TDocxPackage::packageRelationships() const
{
    TRelationships relationships;
    relationships.add(u"officeDocument"_s, u"word/document.xml"_s);
    // Core properties take a full type from the package namespace rather than the Office one,
    // hence addWithType.
    relationships.addWithType(
        u"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"_s,
        u"docProps/core.xml"_s);
    relationships.add(u"extended-properties"_s, u"docProps/app.xml"_s);
    return relationships.xml();
}

// Adds the part of a page header or footer, word/NAME1.xml, with its relationships when it has
// pictures; gives the main part's id for it, or none for an empty story, which has no part.
QString TDocxPackage::addStoryPart(const QString& root, const QString& name,
                                   const QList<TBlock>& blocks)
{
    // An empty id, which writeSection reads as no reference.
    if (blocks.isEmpty())
        return QString();
    // Always header1.xml or footer1.xml, since a document has one header story and one footer
    // story.
    const QString file = name + u"1.xml"_s;
    TRelationships relationships;
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(root);
    WriteWordNamespaces(xml);
    // The story's pictures still go to the shared media, but their relationships go to this part's
    // own TRelationships.
    TStoryWriter(xml, relationships, m_media, TextWidth(m_document.section)).writeStory(blocks);
    xml.writeEndDocument();
    m_package.add(u"word/"_s + file, bytes);
    // A .rels part is written only when the story holds pictures.
    if (!relationships.isEmpty())
        m_package.add(u"word/_rels/"_s + file + u".rels"_s, relationships.xml());
    // The kind header or footer gives the type .../relationships/header or
    // .../relationships/footer.
    return m_relationships.add(name, file);
}

QByteArray TDocxPackage::documentPart(const QString& headerId, const QString& footerId)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"w:document"_s);
    WriteWordNamespaces(xml);
    xml.writeStartElement(u"w:body"_s);
    // The body writes its picture relationships into the main part's m_relationships.
    TStoryWriter(xml, m_relationships, m_media, TextWidth(m_document.section))
        .writeStory(m_document.body);
    // w:sectPr comes last in w:body, after the story's closing paragraph.
    writeSection(xml, headerId, footerId);
    // writeEndDocument closes w:body and w:document.
    xml.writeEndDocument();
    return bytes;
}

void TDocxPackage::writeSection(QXmlStreamWriter& xml, const QString& headerId,
                                const QString& footerId) const
{
    const TSection& section = m_document.section;
    xml.writeStartElement(u"w:sectPr"_s);
    const std::pair<QString, QString> references[] = {{u"w:headerReference"_s, headerId},
                                                      {u"w:footerReference"_s, footerId}};
    for (const auto& [reference, id] : references) {
        // The reference is left out for an empty header or footer.
        if (id.isEmpty())
            continue;
        xml.writeEmptyElement(reference);
        xml.writeAttribute(u"w:type"_s, u"default"_s);
        xml.writeAttribute(u"r:id"_s, id);
    }
    // Every section length is in twips and is written unchanged.
    xml.writeEmptyElement(u"w:pgSz"_s);
    xml.writeAttribute(u"w:w"_s, Number(section.pageWidth));
    xml.writeAttribute(u"w:h"_s, Number(section.pageHeight));
    xml.writeEmptyElement(u"w:pgMar"_s);
    xml.writeAttribute(u"w:top"_s, Number(section.marginTop));
    xml.writeAttribute(u"w:right"_s, Number(section.marginRight));
    xml.writeAttribute(u"w:bottom"_s, Number(section.marginBottom));
    xml.writeAttribute(u"w:left"_s, Number(section.marginLeft));
    xml.writeAttribute(u"w:header"_s, Number(section.headerDistance));
    xml.writeAttribute(u"w:footer"_s, Number(section.footerDistance));
    xml.writeAttribute(u"w:gutter"_s, u"0"_s);
    xml.writeEndElement();
}

// The defaults under every paragraph: the default character format, no spacing, single lines,
// widows and orphans avoided; and tables without cell margins of their own, since every cell
// states its padding.
QByteArray TDocxPackage::stylesPart() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"w:styles"_s);
    WriteWordNamespaces(xml);
    xml.writeStartElement(u"w:docDefaults"_s);
    // The run defaults carry DefaultFormat, the format each run's w:rPr is written against, so a
    // run that matches it needs no properties of its own.
    xml.writeStartElement(u"w:rPrDefault"_s);
    xml.writeStartElement(u"w:rPr"_s);
    WriteFonts(xml, DefaultFormat.fontFamily);
    xml.writeEmptyElement(u"w:color"_s);
    xml.writeAttribute(u"w:val"_s, HexColour(DefaultFormat.color));
    for (const QString& size : {u"w:sz"_s, u"w:szCs"_s}) {
        xml.writeEmptyElement(size);
        xml.writeAttribute(u"w:val"_s, Number(DefaultFormat.halfPoints));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(u"w:pPrDefault"_s);
    xml.writeStartElement(u"w:pPr"_s);
    // No space after paragraphs; a line of 240 with rule auto means single spacing, in 240ths of a
    // line.
    xml.writeEmptyElement(u"w:widowControl"_s);
    xml.writeEmptyElement(u"w:spacing"_s);
    xml.writeAttribute(u"w:after"_s, u"0"_s);
    xml.writeAttribute(u"w:line"_s, u"240"_s);
    xml.writeAttribute(u"w:lineRule"_s, u"auto"_s);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    // The Normal paragraph style, the default for every paragraph.
    xml.writeStartElement(u"w:style"_s);
    xml.writeAttribute(u"w:type"_s, u"paragraph"_s);
    xml.writeAttribute(u"w:default"_s, u"1"_s);
    xml.writeAttribute(u"w:styleId"_s, u"Normal"_s);
    xml.writeEmptyElement(u"w:name"_s);
    xml.writeAttribute(u"w:val"_s, u"Normal"_s);
    xml.writeEndElement();
    xml.writeStartElement(u"w:style"_s);
    xml.writeAttribute(u"w:type"_s, u"table"_s);
    xml.writeAttribute(u"w:default"_s, u"1"_s);
    xml.writeAttribute(u"w:styleId"_s, u"TableNormal"_s);
    xml.writeEmptyElement(u"w:name"_s);
    xml.writeAttribute(u"w:val"_s, u"Normal Table"_s);
    // The default table style sets zero cell margins on all four sides.
    xml.writeStartElement(u"w:tblPr"_s);
    xml.writeStartElement(u"w:tblCellMar"_s);
    for (const QString& side : {u"w:top"_s, u"w:left"_s, u"w:bottom"_s, u"w:right"_s}) {
        xml.writeEmptyElement(side);
        xml.writeAttribute(u"w:w"_s, u"0"_s);
        xml.writeAttribute(u"w:type"_s, u"dxa"_s);
    }
    // writeEndDocument closes the elements still open: w:tblCellMar, w:tblPr, w:style and
    // w:styles.
    xml.writeEndDocument();
    return bytes;
}

// Tab stops every half inch, as our pages set them; and the layout of the Word versions since
// 2013, in which a table's cell borders, not its text, stand at the table's indent, as on our
// pages.
QByteArray TDocxPackage::settingsPart() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"w:settings"_s);
    WriteWordNamespaces(xml);
    xml.writeEmptyElement(u"w:defaultTabStop"_s);
    // 720 twips, half an inch.
    xml.writeAttribute(u"w:val"_s, u"720"_s);
    xml.writeStartElement(u"w:compat"_s);
    xml.writeEmptyElement(u"w:compatSetting"_s);
    xml.writeAttribute(u"w:name"_s, u"compatibilityMode"_s);
    xml.writeAttribute(u"w:uri"_s, u"http://schemas.microsoft.com/office/word"_s);
    // Mode 15 selects the layout described above.
    xml.writeAttribute(u"w:val"_s, u"15"_s);
    // writeEndDocument also closes w:compat and w:settings.
    xml.writeEndDocument();
    return bytes;
}

QByteArray TDocxPackage::corePropertiesPart() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"cp:coreProperties"_s);
    xml.writeNamespace(u"http://schemas.openxmlformats.org/package/2006/metadata/core-properties"_s,
                       u"cp"_s);
    xml.writeNamespace(u"http://purl.org/dc/elements/1.1/"_s, u"dc"_s);
    // Title and author pass through XmlSafeText, as the font family does.
    xml.writeTextElement(u"dc:title"_s, XmlSafeText(m_info.title));
    xml.writeTextElement(u"dc:creator"_s, XmlSafeText(m_info.author));
    xml.writeEndDocument();
    return bytes;
}

QByteArray TDocxPackage::applicationPart() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(u"1.0"_s, true);
    xml.writeStartElement(u"Properties"_s);
    xml.writeDefaultNamespace(
        u"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"_s);
    // The program's caption becomes the Application property.
    xml.writeTextElement(u"Application"_s, QString::fromUtf8(MakerInfo::MessageCaption));
    xml.writeEndDocument();
    return bytes;
}

} // namespace

QByteArray TDocxWriter::write(const TDocument& document, const TDocumentInfo& info)
{
    // A fresh package for each call, so nothing carries over between documents.
    return TDocxPackage(document, info).write();
}

void WriteDocxFile(const TDocument& document, const QString& fileName, const TDocumentInfo& info)
{
    // The whole package is built before the file is touched; ThrowUnlessWritten receives
    // WriteFileAtomically's outcome together with the file name.
    ThrowUnlessWritten(WriteFileAtomically(fileName, TDocxWriter::write(document, info)), fileName);
}
