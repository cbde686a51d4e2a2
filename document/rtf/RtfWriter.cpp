/*
 * Writes a TDocument as RTF. The constructor first walks the header, footer and body to collect
 * every font family and colour into tables. write() then emits the prolog, those tables, the page
 * setup, the header and footer stories and the body. Every later reference to a font or colour is
 * found by searching the tables, so collection must cover everything that is later written. Tables
 * are written row by row with full cell definitions, and every run gets its own fully specified
 * character group.
 */
#include "document/rtf/RtfWriter.h"

#include "common/AtomicFile.h"
#include "common/Windows1252.h"
#include "document/WriteFailure.h"
#include "document/layout/Placement.h"

namespace {

// Length of each line of hexadecimal picture data.
constexpr qsizetype HexLineLength = 128;

class TRtfOutput
{
public:
    explicit TRtfOutput(const TDocument& document);
    QByteArray write(const TDocument& document);

private:
    void collect(const QList<TBlock>& blocks);
    void collect(const TParagraph& paragraph);
    void collect(const TCharFormat& format);
    void collectColour(const QColor& colour);
    int colourIndex(const QColor& colour) const;

    void writeTables();
    void writeSection(const TSection& section);
    void writeStory(const char* destination, const QList<TBlock>& blocks);
    void writeBlocks(const QList<TBlock>& blocks);
    void writeParagraph(const TParagraph& paragraph, const char* end, bool inTable = false,
                        bool keepWithNext = false);
    void writeTable(const TTable& table);
    void writeRow(const TTableRow& row, bool keepWithNext);
    void writeRowDefinition(const TTableRow& row);
    void writeCellDefinition(const TTableCell& cell);
    void writeBorder(const char* side, const TBorder& border);
    void writeRun(const TRun& run);
    void writeField(const TRun& run);
    void writePicture(const TRun& run);
    void writeFormat(const TCharFormat& format);
    void writeFormattedText(const TCharFormat& format, const QString& text);
    void writeText(const QString& text);
    void word(const char* name);
    void word(const char* name, qint64 parameter);

    QByteArray m_out;
    QStringList m_fonts;
    // Colour references are 1-based: the entry at list position i is written as \cf(i + 1), and 0
    // means auto.
    QList<QColor> m_colours; // index 0 is "auto" and not listed here
};

// Collection runs here, before any output, so that the font and colour tables in write() are
// complete.
TRtfOutput::TRtfOutput(const TDocument& document)
{
    collect(document.header);
    collect(document.footer);
    collect(document.body);
}

void TRtfOutput::collect(const QList<TBlock>& blocks)
{
    for (const TBlock& block : blocks) {
        if (const auto* paragraph = std::get_if<TParagraph>(&block)) {
            collect(*paragraph);
            continue;
        }
        for (const TTableRow& row : std::get<TTable>(block).rows) {
            for (const TTableCell& cell : row.cells) {
                for (const TBorder* border :
                     {&cell.borderLeft, &cell.borderTop, &cell.borderRight, &cell.borderBottom})
                    collectColour(border->color);
                if (cell.shading)
                    collectColour(*cell.shading);
                for (const TParagraph& paragraph : cell.paragraphs)
                    collect(paragraph);
            }
        }
    }
}

void TRtfOutput::collect(const TParagraph& paragraph)
{
    collect(paragraph.markFormat);
    for (const TRun& run : paragraph.runs)
        collect(run.format);
}

void TRtfOutput::collect(const TCharFormat& format)
{
    if (!m_fonts.contains(format.fontFamily))
        m_fonts.append(format.fontFamily);
    collectColour(format.color);
}

void TRtfOutput::collectColour(const QColor& colour)
{
    // colourIndex returns 0 exactly when the colour is not yet listed. Colours are compared by
    // rgb(), so equal red, green and blue values share one entry.
    if (colourIndex(colour) == 0)
        m_colours.append(colour);
}

int TRtfOutput::colourIndex(const QColor& colour) const
{
    for (qsizetype i = 0; i < m_colours.size(); ++i) {
        if (m_colours[i].rgb() == colour.rgb())
            return int(i) + 1;
    }
    return 0;
}

QByteArray TRtfOutput::write(const TDocument& document)
{
    m_out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    writeTables();
    writeSection(document.section);
    writeStory("header", document.header);
    writeStory("footer", document.footer);
    writeBlocks(document.body);
    m_out += "}\n";
    return m_out;
}

void TRtfOutput::writeTables()
{
    m_out += "{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out += "{";
        word("f", i);
        word("fnil");
        word("fcharset", 0);
        m_out += ' ';
        // Semicolons end an entry in the font table, so they are removed from the family name.
        writeText(QString(m_fonts[i]).remove(u';'));
        m_out += ";}";
    }
    // The colour table opens with an empty entry, which is the auto colour at index 0.
    m_out += "}\n{\\colortbl;";
    for (const QColor& colour : m_colours) {
        word("red", colour.red());
        word("green", colour.green());
        word("blue", colour.blue());
        m_out += ';';
    }
    m_out += "}\n";
}

void TRtfOutput::writeSection(const TSection& section)
{
    word("paperw", section.pageWidth);
    word("paperh", section.pageHeight);
    word("margl", section.marginLeft);
    word("margr", section.marginRight);
    word("margt", section.marginTop);
    word("margb", section.marginBottom);
    // Paper size and margins are document words and go before \sectd; the header and footer
    // distances are section words and go after it.
    word("sectd");
    word("headery", section.headerDistance);
    word("footery", section.footerDistance);
    m_out += '\n';
}

void TRtfOutput::writeStory(const char* destination, const QList<TBlock>& blocks)
{
    // An empty story is left out entirely rather than written as an empty destination.
    if (blocks.isEmpty())
        return;
    m_out += '{';
    word(destination);
    m_out += '\n';
    writeBlocks(blocks);
    m_out += "}\n";
}

void TRtfOutput::writeBlocks(const QList<TBlock>& blocks)
{
    for (const TBlock& block : blocks) {
        if (const auto* paragraph = std::get_if<TParagraph>(&block))
            writeParagraph(*paragraph, "par");
        else
            writeTable(std::get<TTable>(block));
    }
}

void TRtfOutput::writeParagraph(const TParagraph& paragraph, const char* end, bool inTable,
                                bool keepWithNext)
{
    const TParagraphFormat& format = paragraph.format;
    // \pard resets the paragraph properties, so zero lengths below are omitted and every paragraph
    // states everything else it needs.
    word("pard");
    word("plain");
    if (inTable)
        word("intbl");
    if (keepWithNext)
        word("keepn");
    static const char* alignments[] = {"ql", "qc", "qr", "qj"};
    word(alignments[int(format.alignment)]);
    const std::pair<const char*, int> lengths[] = {{"sb", format.spaceBefore},
                                                   {"sa", format.spaceAfter},
                                                   {"li", format.leftIndent},
                                                   {"ri", format.rightIndent},
                                                   {"fi", format.firstLineIndent}};
    for (const auto& [name, value] : lengths) {
        if (value != 0)
            word(name, value);
    }
    // The mark format is set before the runs, and each run sits in its own group, so it still
    // applies at the closing \par or \cell.
    writeFormat(paragraph.markFormat);
    for (const TRun& run : paragraph.runs)
        writeRun(run);
    word(end);
    m_out += '\n';
}

// Our layout keeps a table on one page where it fits; word processors do so for rows that may not
// break (\trkeep) whose paragraphs keep with the next, all rows but the last.
void TRtfOutput::writeTable(const TTable& table)
{
    for (qsizetype r = 0; r < table.rows.size(); ++r)
        writeRow(table.rows[r], r + 1 < table.rows.size());
}

void TRtfOutput::writeRow(const TTableRow& row, bool keepWithNext)
{
    writeRowDefinition(row);
    for (const TTableCell& cell : row.cells) {
        // An empty cell still gets one paragraph ending in \cell, keeping the count of \cell words
        // equal to the count of \cellx words.
        if (cell.paragraphs.isEmpty()) {
            writeParagraph(TParagraph(), "cell", true, keepWithNext);
            continue;
        }
        for (qsizetype i = 0; i < cell.paragraphs.size(); ++i)
            writeParagraph(cell.paragraphs[i], i + 1 == cell.paragraphs.size() ? "cell" : "par",
                           true, keepWithNext);
    }
    word("row");
    m_out += '\n';
}

// Row-wide padding is that of the first cell, for readers that know only the row's; every cell
// then states its own.
void TRtfOutput::writeRowDefinition(const TTableRow& row)
{
    // A row without cells uses a default cell's padding for the row-wide values.
    const TTableCell first = row.cells.isEmpty() ? TTableCell() : row.cells.first();
    word("trowd");
    word("trkeep");
    word("trgaph", first.paddingLeft);
    word("trleft", row.leftEdge);
    word("trpaddl", first.paddingLeft);
    word("trpaddt", first.paddingTop);
    word("trpaddr", first.paddingRight);
    word("trpaddb", first.paddingBottom);
    // 3 is the unit for twips. The reader here checks only that the unit is non-zero, so the
    // lengths above are kept.
    for (const char* unit : {"trpaddfl", "trpaddft", "trpaddfr", "trpaddfb"})
        word(unit, 3);
    m_out += '\n';
    for (const TTableCell& cell : row.cells)
        writeCellDefinition(cell);
}

void TRtfOutput::writeCellDefinition(const TTableCell& cell)
{
    static const char* alignments[] = {"clvertalt", "clvertalc", "clvertalb"};
    word(alignments[int(cell.verticalAlignment)]);
    writeBorder("clbrdrt", cell.borderTop);
    writeBorder("clbrdrl", cell.borderLeft);
    writeBorder("clbrdrb", cell.borderBottom);
    writeBorder("clbrdrr", cell.borderRight);
    if (cell.shading)
        word("clcbpat", colourIndex(*cell.shading));
    // Indexed by the unit's enum value. The reader's widthUnit maps 2 and 3 back to units and
    // reads any other value as Auto.
    static const int widthUnits[] = {1, 3, 2};
    word("clftsWidth", widthUnits[int(cell.preferredWidth.unit)]);
    word("clwWidth", cell.preferredWidth.value);
    // Word, and every reader after it, takes \clpadl for the top and \clpadt for the left.
    word("clpadt", cell.paddingLeft);
    word("clpadft", 3);
    word("clpadl", cell.paddingTop);
    word("clpadfl", 3);
    word("clpadr", cell.paddingRight);
    word("clpadfr", 3);
    word("clpadb", cell.paddingBottom);
    word("clpadfb", 3);
    // \cellx comes last because readers such as TRtfRowDefinition fix a cell's properties when
    // they reach it.
    word("cellx", cell.rightEdge);
    m_out += '\n';
}

void TRtfOutput::writeBorder(const char* side, const TBorder& border)
{
    // Sides with no width are not written, so the reader leaves them unstyled.
    if (border.width <= 0)
        return;
    word(side);
    word("brdrs");
    word("brdrw", border.width);
    word("brdrcf", colourIndex(border.color));
}

void TRtfOutput::writeRun(const TRun& run)
{
    // A picture takes precedence over a field, and a field over text; a plain run with empty text
    // writes nothing.
    if (run.picture) {
        writePicture(run);
    } else if (run.field.kind != TField::TKind::None) {
        writeField(run);
    } else if (!run.text.isEmpty()) {
        writeFormattedText(run.format, run.text);
    }
}

void TRtfOutput::writeField(const TRun& run)
{
    QString instruction;
    switch (run.field.kind) {
    case TField::TKind::Page:
        instruction = QStringLiteral("PAGE");
        break;
    case TField::TKind::NumPages:
        instruction = QStringLiteral("NUMPAGES");
        break;
    case TField::TKind::Merge:
        // Quotes are removed from the name so that none can close the quoted argument early.
        instruction = QStringLiteral("MERGEFIELD \"%1\"").arg(QString(run.field.name).remove(u'"'));
        break;
    case TField::TKind::None:
        break;
    }
    // \* marks the instruction as a destination that a reader which does not know fields may skip;
    // the result group holds the text shown.
    m_out += "{\\field{\\*\\fldinst";
    writeFormattedText(run.format, instruction);
    m_out += "}{\\fldrslt";
    writeFormattedText(run.format, run.text);
    m_out += "}}";
}

void TRtfOutput::writePicture(const TRun& run)
{
    const TPicture& picture = *run.picture;
    m_out += '{';
    writeFormat(run.format);
    m_out += "{\\pict";
    // Any format other than Png is written as jpegblip.
    word(picture.format == TPicture::TFormat::Png ? "pngblip" : "jpegblip");
    word("picw", picture.widthPixels);
    word("pich", picture.heightPixels);
    word("picwgoal", picture.widthTwips);
    word("pichgoal", picture.heightTwips);
    const QByteArray hex = picture.data.toHex();
    // The hex data is split into lines of 128 characters. Readers ignore line ends, as the
    // tokenizer here does, so the breaks only shorten lines.
    for (qsizetype i = 0; i < hex.size(); i += HexLineLength) {
        m_out += '\n';
        m_out += hex.mid(i, HexLineLength);
    }
    m_out += "}}";
}

// The character format in full, so that it does not depend on what surrounds it. Every switch is
// stated rather than reset with \plain: readers that take \plain as the end of the paragraph's
// own settings would otherwise lose the table the text stands in.
void TRtfOutput::writeFormat(const TCharFormat& format)
{
    word("f", m_fonts.indexOf(format.fontFamily));
    word("fs", format.halfPoints);
    word(format.bold ? "b" : "b0");
    word(format.italic ? "i" : "i0");
    word(format.underline ? "ul" : "ulnone");
    word("cf", colourIndex(format.color));
}

// A group of text in its own format: "{\\f0\\fs18\\b0\\i0\\ulnone\\cf1 text}".
void TRtfOutput::writeFormattedText(const TCharFormat& format, const QString& text)
{
    m_out += '{';
    writeFormat(format);
    // Control words are written without a delimiter, so this space separates the last one from the
    // text.
    m_out += ' ';
    writeText(text);
    m_out += '}';
}

void TRtfOutput::writeText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            m_out += '\\';
            m_out += char(unit);
        } else if (unit == u'\t') {
            m_out += "\\tab ";
        } else if (unit == u'\n') {
            m_out += "\\line ";
        } else if (unit < 0x20) {
            // CR and every other code below 0x20 except tab and line feed are dropped.
            continue; // other control characters have no form in RTF text
        } else if (unit < 0x80) {
            m_out += char(unit);
        } else {
            // A signed 16-bit number (a character beyond the first plane is two of them), then
            // the character in the document's code page for readers without Unicode, as word
            // processors write it: as a hexadecimal escape, since some readers take a plain
            // "?" after the number for the number's delimiter.
            m_out += "\\u" + QByteArray::number(qint16(unit)) + "\\'" +
                     QByteArray(1, Windows1252Byte(unit)).toHex();
        }
    }
}

void TRtfOutput::word(const char* name)
{
    m_out += '\\';
    m_out += name;
}

void TRtfOutput::word(const char* name, qint64 parameter)
{
    word(name);
    m_out += QByteArray::number(parameter);
}

} // namespace

QByteArray TRtfWriter::Write(const TDocument& document)
{
    // Fonts and colours are collected from the same copy that is written, so their indices agree.
    const TDocument shown = WithPicturesAsPlaced(document);
    return TRtfOutput(shown).write(shown);
}

void WriteRtfFile(const TDocument& document, const QString& fileName)
{
    // The RTF bytes go to WriteFileAtomically, and its result, together with the file name, is
    // passed to ThrowUnlessWritten.
    ThrowUnlessWritten(WriteFileAtomically(fileName, TRtfWriter::Write(document)), fileName);
}
