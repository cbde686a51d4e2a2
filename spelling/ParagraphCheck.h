#pragma once

#include "spelling/SpellingWords.h"

#include <QList>
#include <QString>

#include <functional>

class TSpellChecker;

// The misspelt words of one paragraph, looked up a piece at a time so that a long paragraph never
// holds up the event loop: the caller says when a piece has run long enough.
class TParagraphCheck
{
public:
    TParagraphCheck(TSpellChecker& checker, QString text);
    TParagraphCheck(const TParagraphCheck&) = delete;
    TParagraphCheck& operator=(const TParagraphCheck&) = delete;

    const QString& text() const { return m_text; }
    // Looks words up while goOn() says so; true once the whole paragraph is checked.
    bool advance(const std::function<bool()>& goOn);
    bool isDone() const { return m_done; }
    // In order; complete once the paragraph is done.
    const QList<TWordSpan>& misspelt() const { return m_misspelt; }

private:
    TSpellChecker& m_checker;
    const QString m_text;
    TCheckableWords m_words{m_text}; // a view on m_text, which never changes
    QList<TWordSpan> m_misspelt;
    bool m_done = false;
};

// An edit of a paragraph's text: removed characters taken out and added ones put in at position.
struct TTextEdit
{
    qsizetype position = 0;
    qsizetype removed = 0;
    qsizetype added = 0;
};

// What an edit leaves of a paragraph's misspelt words: those away from the edit keep their verdict
// and move with their text; the words in the stretch around the edit (see StretchAround) need a
// new look.
struct TEditedParagraph
{
    QList<TWordSpan> kept;
    TWordSpan stretch;
};

// The edit must lie within the paragraph, whose text is the one after the edit.
TEditedParagraph AfterEdit(QStringView text, const QList<TWordSpan>& misspelt,
                           const TTextEdit& edit);

// The misspelt words in a stretch of the text, in order.
QList<TWordSpan> MisspeltIn(TSpellChecker& checker, QStringView text, const TWordSpan& stretch);
