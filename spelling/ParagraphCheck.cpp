/*
 * Finds a paragraph's misspelt words a piece at a time: advance walks the checkable words while
 * goOn allows and keeps the spans the checker rejects. After an edit, AfterEdit shifts the known
 * spans and drops those near the edit, and MisspeltIn rechecks only the stretch around it.
 */
#include "spelling/ParagraphCheck.h"

#include "spelling/SpellChecker.h"

namespace {

bool IsMisspelt(TSpellChecker& checker, QStringView text, const TWordSpan& word)
{
    return !checker.isCorrect(text.sliced(word.start, word.length).toString());
}

bool Overlaps(const TWordSpan& word, const TWordSpan& stretch)
{
    // Half-open test: spans that only touch do not overlap, so word {0,3} and stretch {3,5} give 3
    // < 3, which is false.
    return word.start < stretch.start + stretch.length && stretch.start < word.start + word.length;
}

// Where a word the edit left alone lies afterwards; nothing for a word the edit reached into.
std::optional<TWordSpan> Moved(const TWordSpan& word, const TTextEdit& edit)
{
    if (word.start + word.length <= edit.position)
        return word;
    // For an edit at 10 removing 2 and adding 5, a word at {20,4} lies at {23,4} afterwards.
    if (word.start >= edit.position + edit.removed)
        return TWordSpan{word.start + edit.added - edit.removed, word.length};
    return std::nullopt;
}

} // namespace

TParagraphCheck::TParagraphCheck(TSpellChecker& checker, QString text)
    : m_checker(checker), m_text(std::move(text))
{}

bool TParagraphCheck::advance(const std::function<bool()>& goOn)
{
    // goOn is asked before each word, so a false first answer looks nothing up, and a finished
    // check never asks again.
    while (!m_done && goOn()) {
        const auto word = m_words.next();
        if (!word)
            m_done = true;
        else if (IsMisspelt(m_checker, m_text, *word))
            m_misspelt.append(*word);
    }
    return m_done;
}

TEditedParagraph AfterEdit(QStringView text, const QList<TWordSpan>& misspelt,
                           const TTextEdit& edit)
{
    TEditedParagraph edited;
    edited.stretch = StretchAround(text, edit.position, edit.position + edit.added);
    for (const TWordSpan& word : misspelt) {
        const auto moved = Moved(word, edit);
        if (moved && !Overlaps(*moved, edited.stretch))
            edited.kept.append(*moved);
    }
    return edited;
}

QList<TWordSpan> MisspeltIn(TSpellChecker& checker, QStringView text, const TWordSpan& stretch)
{
    QList<TWordSpan> misspelt;
    for (const TWordSpan& word : CheckableWordsIn(text, stretch)) {
        if (IsMisspelt(checker, text, word))
            misspelt.append(word);
    }
    return misspelt;
}
