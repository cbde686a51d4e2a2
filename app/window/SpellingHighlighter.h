#pragma once

#include "spelling/ParagraphCheck.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTimer>

#include <memory>
#include <optional>

class QPlainTextEdit;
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
//
// A paragraph's underlines are laid out again with it at every key, at a cost that grows with
// their number. So in an editor, a paragraph longer than MaxCharactersAtOnce keeps its misspelt
// words aside and is underlined only around the part in view; scrolling or resizing the editor
// underlines the part that comes into view from the words kept, without asking the dictionary.
class TSpellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Time for checking within one turn of the event loop.
    static constexpr int SliceMilliseconds = 4;
    // Longer text, a paragraph or the stretch of an edit such as a large paste, is left to the
    // slices: its words may take longer to look up than a turn allows.
    static constexpr qsizetype MaxCharactersAtOnce = 16 * 1024;

    // A long paragraph is underlined a screen's worth of characters before and after the part in
    // view, and at least this many.
    static constexpr qsizetype MinShownMargin = 2 * 1024;

    // Underlines the whole document.
    TSpellingHighlighter(TSpellChecker& checker, QTextDocument* document);
    // Underlines the editor's document; a long paragraph only around the part in view.
    TSpellingHighlighter(TSpellChecker& checker, QPlainTextEdit& editor);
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A long paragraph's misspelt words (while it waits for its check, those that still hold),
    // the length of its text when they were found, and the part of it that is underlined.
    struct TLongParagraph
    {
        QList<TWordSpan> misspelt;
        qsizetype length = 0;
        TWordSpan shown;
    };

    TSpellingHighlighter(TSpellChecker& checker, QTextDocument* document, QPlainTextEdit* editor);
    void noteEdit(int position, int removed, int added);
    void startTurn();
    bool withinTurn() const;
    std::optional<TEditedParagraph> keptThroughEdit(const QString& text) const;
    void checkWhole(const QString& text, const QList<TWordSpan>& kept);
    std::optional<QList<TWordSpan>> heldUnderlines(qsizetype textLengthBefore) const;
    const TLongParagraph* longParagraph(const QTextBlock& block) const;
    void show(const QString& text, const QList<TWordSpan>& words, bool pending);
    int keptFor(const QString& text, const QList<TWordSpan>& words, const TWordSpan& shown);
    TWordSpan shownPart(qsizetype length) const;
    void underline(const QList<TWordSpan>& words, const TWordSpan& shown);
    void viewMoved();
    void underlineView();
    void forgetUnusedLongParagraphs();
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
    // The editor whose view is followed, and the document positions in its view.
    QPlainTextEdit* m_editor = nullptr;
    TWordSpan m_view;
    bool m_viewMoved = false;
    // By the number a long paragraph's block state carries.
    QHash<int, TLongParagraph> m_longParagraphs;
    int m_lastLongParagraph = 0;
};
