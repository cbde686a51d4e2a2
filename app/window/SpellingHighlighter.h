#pragma once

#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTimer>

class TSpellChecker;

// Underlines the misspelt words of a document with the platform's spelling underline. It only
// draws: the text, its undo history and its modified flag stay as they are.
//
// Checking keeps typing smooth in long texts. An edit checks only the paragraphs it touched. Work
// that does not fit a short budget within one turn of the event loop (a whole text put in, a new
// language) marks the remaining paragraphs as pending and checks them in slices of the same
// budget from the event loop, so the editor answers between slices.
class TSpellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Time for checking within one turn of the event loop.
    static constexpr int SliceMilliseconds = 4;

    TSpellingHighlighter(TSpellChecker& checker, QTextDocument* document);
    ~TSpellingHighlighter() override;

    TSpellChecker& checker() const { return m_checker; }
    // True while paragraphs wait for their check.
    bool isChecking() const { return m_slices.isActive(); }
    // Paragraphs checked so far, counting a paragraph each time it is checked again.
    qint64 checkedParagraphs() const { return m_checkedParagraphs; }

Q_SIGNALS:
    // Every paragraph has had its check.
    void checkingFinished();

protected:
    void highlightBlock(const QString& text) override;

private:
    void startTurn();
    bool withinTurn() const;
    void markPending(bool pending);
    void checkPendingSlice();
    void recheckAll();

    TSpellChecker& m_checker;
    QTextCharFormat m_misspelt;
    QElapsedTimer m_turn;
    QTimer m_slices;
    bool m_inSlice = false;
    int m_firstPending = 0; // no paragraph before this one waits
    qint64 m_checkedParagraphs = 0;
};
