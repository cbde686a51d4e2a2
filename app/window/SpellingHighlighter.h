#pragma once

#include "spelling/ParagraphCheck.h"

#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTimer>

#include <memory>
#include <optional>

class TSpellChecker;

// Underlines the misspelt words of a document with the platform's spelling underline. It only
// draws: the text, its undo history and its modified flag stay as they are.
//
// Checking keeps typing smooth in long texts. An edit looks up only the words around it, in the
// stretch of text between the spaces on either side; the paragraph's other underlines move with
// their words. Work that does not fit a short budget within one turn of the event loop (a whole
// text put in, a long paragraph, a new language) marks the paragraphs as pending and checks them
// in slices of the same budget from the event loop, a long paragraph a piece at a time, so the
// editor answers between slices. Once every paragraph is checked, nothing runs until the next edit.
class TSpellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Time for checking within one turn of the event loop.
    static constexpr int SliceMilliseconds = 4;
    // Longer text, a paragraph or the stretch of an edit such as a large paste, is left to the
    // slices: its words may take longer to look up than a turn allows.
    static constexpr qsizetype MaxCharactersAtOnce = 16 * 1024;

    TSpellingHighlighter(TSpellChecker& checker, QTextDocument* document);
    ~TSpellingHighlighter() override;

    TSpellChecker& checker() const { return m_checker; }
    // True while paragraphs wait for their check.
    bool isChecking() const { return m_slices.isActive(); }
    // Paragraphs checked so far, counting a paragraph each time an edit in it is checked.
    qint64 checkedParagraphs() const { return m_checkedParagraphs; }

Q_SIGNALS:
    // Every paragraph has had its check.
    void checkingFinished();

protected:
    void highlightBlock(const QString& text) override;

private:
    void noteEdit(int position, int removed, int added);
    void startTurn();
    bool withinTurn() const;
    std::optional<TEditedParagraph> keptThroughEdit(const QString& text) const;
    void checkWhole(const QString& text, const QList<TWordSpan>& kept);
    void underline(const QList<TWordSpan>& words);
    void markChecked();
    bool advanceFirstCheck(const QTextBlock& block);
    void checkPendingSlice();
    void recheckAll();

    TSpellChecker& m_checker;
    QTextCharFormat m_misspelt;
    QElapsedTimer m_turn;
    QTimer m_slices;
    int m_firstPending = 0; // no paragraph before this one waits
    qint64 m_checkedParagraphs = 0;
    // The edit being highlighted, in the document's positions, and whether it kept every
    // paragraph break where it was.
    std::optional<TTextEdit> m_edit;
    bool m_editKeptBreaks = true;
    int m_blockCount = 0;
    // False while every paragraph needs a fresh look, as after a change of language.
    bool m_underlinesHold = true;
    // The long paragraph the slices are working through.
    std::unique_ptr<TParagraphCheck> m_firstCheck;
};
