#pragma once

#include "document/DocumentModel.h"
#include "document/rtf/RtfRowDefinition.h"

#include <QList>
#include <QString>

#include <optional>

// Builds a TDocument from what the RTF reader meets: text in a format, paragraph, cell and row
// ends, fields and pictures, each in the story (body, page header, page footer) being read.
// It never fails: text that arrives out of order (cells without a row, a row without cells) is
// still placed, so that no word of the file is lost.
class TRtfBuilder
{
public:
    enum class TStory
    {
        Header,
        Footer
    };

    TRtfBuilder();

    TSection& section() { return m_document.section; }
    // The row properties in force; \trowd and the cell words of the reader change them.
    TRtfRowDefinition& rowDefinition() { return m_row; }

    // A header or footer group opens its story; false when that story was filled already, and
    // the group is then skipped.
    bool beginStory(TStory story);
    // Ends the story; the format is that of the text which ends without a paragraph mark.
    void endStory(const TParagraphFormat& format, const TCharFormat& mark, bool inTable);

    void appendText(const QString& text, const TCharFormat& format);
    void appendPicture(const TPicture& picture, const TCharFormat& format);
    void appendPageField(const TCharFormat& format);

    void endParagraph(const TParagraphFormat& format, const TCharFormat& mark, bool inTable);
    void endCell(const TParagraphFormat& format, const TCharFormat& mark);
    void endRow(const TParagraphFormat& format, const TCharFormat& mark);

    // A \field group: its instruction decides what its result becomes.
    void beginField();
    void appendFieldInstruction(const QString& text, const TCharFormat& format);
    void beginFieldResult();
    void endField();

    // Closes whatever is still open and hands the document over.
    TDocument finish(const TParagraphFormat& format, const TCharFormat& mark, bool inTable);

private:
    struct TStoryContext
    {
        QList<TBlock>* blocks = nullptr;
        TParagraph paragraph;
        qsizetype mergeBarrier = 0; // runs before this index take no more text
        std::optional<TTable> table;
        QList<TTableCell> rowCells;       // the row being read
        QList<TParagraph> cellParagraphs; // the cell being read
    };
    struct TOpenField
    {
        QString instruction;
        TCharFormat instructionFormat;
        qsizetype storyDepth = 0;
        qsizetype paragraphSerial = -1;
        qsizetype firstResultRun = -1;
    };

    TStoryContext& story() { return m_stories.last(); }
    void appendRun(TRun run);
    TParagraph takeParagraph(const TParagraphFormat& format, const TCharFormat& mark);
    void flushRow(TStoryContext& context);
    void closeTable(TStoryContext& context);
    void closeStory(const TParagraphFormat& format, const TCharFormat& mark, bool inTable);
    void placeField(const TOpenField& field, const TField& kind);

    TDocument m_document;
    QList<TStoryContext> m_stories;
    QList<TOpenField> m_fields;
    qsizetype m_paragraphSerial = 0;
    TRtfRowDefinition m_row;
    bool m_headerUsed = false;
    bool m_footerUsed = false;
};
