/*
 * Collects what the RTF reader meets into a TDocument. It keeps a stack of story contexts: the
 * body at the bottom, with at most one header and one footer opened above it. Each context holds
 * the paragraph being read, the cell, row and table being gathered, and the block list they end up
 * in. Plain runs of equal format merge as they arrive, and paragraph, cell and row ends move
 * finished work outward into cells, rows, tables and blocks. Fields form a second stack; when an
 * instruction is recognised, the field's result runs collapse into one field run.
 */
#include "document/rtf/RtfBuilder.h"

#include <QRegularExpression>

namespace {

// Control characters other than tab and line break have no place in the document's text.
QString printable(const QString& text)
{
    // Keeps every character from 0x20 up, plus tab and line feed; for example "a\rb" becomes "ab".
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n')
            result.append(c);
    }
    return result;
}

bool isPlainText(const TRun& run)
{
    return run.field.kind == TField::TKind::None && !run.picture;
}

// PAGE, NUMPAGES and MERGEFIELD name; any other instruction keeps its result as plain text.
TField fieldOfInstruction(const QString& instruction)
{
    // The first word is the kind, compared in upper case; an optional argument follows, either
    // quoted or bare. For example, MERGEFIELD "Last Name" gives the name Last Name, and MERGEFIELD
    // City gives City.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(^\s*(\w+)(?:\s+(?:"([^"]*)"|(\S+)))?)re"));
    const QRegularExpressionMatch match = pattern.match(instruction);
    TField field;
    if (!match.hasMatch())
        return field;
    const QString kind = match.captured(1).toUpper();
    if (kind == u"PAGE") {
        field.kind = TField::TKind::Page;
    } else if (kind == u"NUMPAGES") {
        field.kind = TField::TKind::NumPages;
    } else if (kind == u"MERGEFIELD") {
        // For MERGEFIELD "" the quoted capture exists but is empty, so the name is empty and the
        // kind stays None.
        field.name = match.hasCaptured(2) ? match.captured(2) : match.captured(3);
        if (!field.name.isEmpty())
            field.kind = TField::TKind::Merge;
    }
    return field;
}

} // namespace

TRtfBuilder::TRtfBuilder()
{
    // The body context is the bottom of the stack, and endStory never removes it.
    m_stories.append(TStoryContext());
    m_stories.last().blocks = &m_document.body;
}

bool TRtfBuilder::beginStory(TStory story)
{
    // Each of header and footer may be opened once; a second group for the same story is refused.
    bool& used = story == TStory::Header ? m_headerUsed : m_footerUsed;
    if (used)
        return false;
    used = true;
    m_stories.append(TStoryContext());
    m_stories.last().blocks = story == TStory::Header ? &m_document.header : &m_document.footer;
    return true;
}

void TRtfBuilder::endStory(const TParagraphFormat& format, const TCharFormat& mark, bool inTable)
{
    if (m_stories.size() > 1) {
        closeStory(format, mark, inTable);
        m_stories.removeLast();
    }
}

void TRtfBuilder::closeStory(const TParagraphFormat& format, const TCharFormat& mark, bool inTable)
{
    if (!story().paragraph.runs.isEmpty())
        endParagraph(format, mark, inTable);
    closeTable(story());
}

void TRtfBuilder::appendRun(TRun run)
{
    TStoryContext& context = story();
    QList<TRun>& runs = context.paragraph.runs;
    // Plain text merges only into plain text of the same format whose index is at or past
    // mergeBarrier. This way a field result that starts at the barrier begins a run of its own,
    // and placeField can cut the result out from that index.
    if (isPlainText(run) && !runs.isEmpty() && runs.size() > context.mergeBarrier &&
        isPlainText(runs.last()) && runs.last().format == run.format) {
        runs.last().text += run.text;
        return;
    }
    runs.append(std::move(run));
}

void TRtfBuilder::appendText(const QString& text, const TCharFormat& format)
{
    const QString clean = printable(text);
    if (clean.isEmpty())
        return;
    TRun run;
    run.text = clean;
    run.format = format;
    appendRun(std::move(run));
}

void TRtfBuilder::appendPicture(const TPicture& picture, const TCharFormat& format)
{
    TRun run;
    run.format = format;
    run.picture = picture;
    appendRun(std::move(run));
}

void TRtfBuilder::appendPageField(const TCharFormat& format)
{
    TRun run;
    run.format = format;
    run.field.kind = TField::TKind::Page;
    appendRun(std::move(run));
}

TParagraph TRtfBuilder::takeParagraph(const TParagraphFormat& format, const TCharFormat& mark)
{
    TStoryContext& context = story();
    // Resetting the barrier and counting the serial lets an open field notice that its result
    // began in an earlier paragraph.
    TParagraph paragraph = std::move(context.paragraph);
    paragraph.format = format;
    paragraph.markFormat = mark;
    context.paragraph = TParagraph();
    context.mergeBarrier = 0;
    ++m_paragraphSerial;
    return paragraph;
}

void TRtfBuilder::endParagraph(const TParagraphFormat& format, const TCharFormat& mark,
                               bool inTable)
{
    TParagraph paragraph = takeParagraph(format, mark);
    TStoryContext& context = story();
    // Outside a table, any open table is closed first, so that it comes before this paragraph in
    // the blocks.
    if (inTable) {
        context.cellParagraphs.append(std::move(paragraph));
    } else {
        closeTable(context);
        context.blocks->append(std::move(paragraph));
    }
}

void TRtfBuilder::endCell(const TParagraphFormat& format, const TCharFormat& mark)
{
    TParagraph paragraph = takeParagraph(format, mark);
    TStoryContext& context = story();
    context.cellParagraphs.append(std::move(paragraph));
    TTableCell cell;
    cell.paragraphs = std::move(context.cellParagraphs);
    context.cellParagraphs.clear();
    context.rowCells.append(std::move(cell));
}

void TRtfBuilder::endRow(const TParagraphFormat& format, const TCharFormat& mark)
{
    TStoryContext& context = story();
    if (!context.paragraph.runs.isEmpty())
        endCell(format, mark); // text after the last \cell still belongs to the row
    flushRow(story());
}

void TRtfBuilder::flushRow(TStoryContext& context)
{
    if (!context.cellParagraphs.isEmpty()) {
        TTableCell cell;
        cell.paragraphs = std::move(context.cellParagraphs);
        context.cellParagraphs.clear();
        context.rowCells.append(std::move(cell));
    }
    if (context.rowCells.isEmpty())
        return;
    TTableRow row;
    row.leftEdge = m_row.leftEdge();
    // Each cell takes its properties from the row definition in force by its position, then
    // receives the paragraphs that were read for it.
    for (qsizetype i = 0; i < context.rowCells.size(); ++i) {
        TTableCell cell = m_row.cell(i);
        cell.paragraphs = std::move(context.rowCells[i].paragraphs);
        row.cells.append(std::move(cell));
    }
    context.rowCells.clear();
    // The table is created on its first row and stays open until closeTable hands it to the
    // blocks.
    if (!context.table)
        context.table = TTable();
    context.table->rows.append(std::move(row));
}

void TRtfBuilder::closeTable(TStoryContext& context)
{
    // A pending cell or row is flushed into the table first, so that no text read before the close
    // is lost.
    flushRow(context);
    if (context.table) {
        context.blocks->append(std::move(*context.table));
        context.table.reset();
    }
}

void TRtfBuilder::beginField()
{
    m_fields.append(TOpenField());
}

void TRtfBuilder::appendFieldInstruction(const QString& text, const TCharFormat& format)
{
    if (m_fields.isEmpty())
        return;
    TOpenField& field = m_fields.last();
    // The instruction's format is that of its first piece of text.
    if (field.instruction.isEmpty())
        field.instructionFormat = format;
    field.instruction += text;
}

void TRtfBuilder::beginFieldResult()
{
    if (m_fields.isEmpty())
        return;
    TOpenField& field = m_fields.last();
    // Recording the story depth, paragraph serial and run index lets placeField check that the
    // result stayed within one paragraph of one story.
    field.storyDepth = m_stories.size();
    field.paragraphSerial = m_paragraphSerial;
    field.firstResultRun = story().paragraph.runs.size();
    story().mergeBarrier = field.firstResultRun;
}

void TRtfBuilder::endField()
{
    if (m_fields.isEmpty())
        return;
    // Nested fields close innermost first; an unrecognised instruction leaves its result runs as
    // they were read.
    const TOpenField field = m_fields.takeLast();
    const TField kind = fieldOfInstruction(field.instruction);
    if (kind.kind != TField::TKind::None)
        placeField(field, kind);
}

void TRtfBuilder::placeField(const TOpenField& field, const TField& kind)
{
    TRun run;
    run.format = field.instructionFormat;
    run.field = kind;
    QList<TRun>& runs = story().paragraph.runs;
    // Without a result group, firstResultRun stays -1 and the field run is appended with the
    // instruction's format and no text.
    if (field.firstResultRun >= 0) {
        // A result that spans paragraphs is no page number or merge value: it stays as read.
        if (field.storyDepth != m_stories.size() || field.paragraphSerial != m_paragraphSerial ||
            field.firstResultRun > runs.size())
            return;
        if (field.firstResultRun < runs.size())
            run.format = runs[field.firstResultRun].format;
        // Example: with runs [A, B, C] and a result starting at 1, the field takes B's format and
        // the text B+C, and the runs shrink to [A] before the field run is appended.
        for (qsizetype i = field.firstResultRun; i < runs.size(); ++i)
            run.text += runs[i].text;
        runs.remove(field.firstResultRun, runs.size() - field.firstResultRun);
    }
    appendRun(std::move(run));
}

TDocument TRtfBuilder::finish(const TParagraphFormat& format, const TCharFormat& mark, bool inTable)
{
    // Header and footer stories still open at the end are closed with the same format as the body.
    while (m_stories.size() > 1)
        endStory(format, mark, inTable);
    closeStory(format, mark, inTable);
    return std::move(m_document);
}
