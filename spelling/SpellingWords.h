#pragma once

#include <QList>
#include <QStringView>

#include <optional>

// Where a word to check lies in a text.
struct TWordSpan
{
    qsizetype start = 0;
    qsizetype length = 0;

    bool contains(qsizetype position) const
    {
        return position >= start && position <= start + length;
    }
    bool operator==(const TWordSpan&) const = default;
};

// The words of a text that are worth a dictionary's opinion, in order. A word is a run of letters
// (with their accents) that may hold apostrophes between letters, as in "don't" and "business’s".
// Left out: words with a digit in them ("Q3", "10th"), words in capitals alone ("VAT", "UK"),
// whatever belongs to a web or e-mail address ("www.example.com", "sales@example.com"), and runs
// of letters longer than MaxCheckableWordLength, which are no word but pasted data.
QList<TWordSpan> CheckableWords(QStringView text);

// More than twice the longest word of the English dictionaries (45 letters), with room for the
// long compounds of other languages; a longer run of letters is pasted data, and looking it up
// or asking for suggestions for it could take the dictionary seconds.
constexpr qsizetype MaxCheckableWordLength = 100;

// Walks the checkable words of a text one at a time, so that a long text can be walked in pieces.
// The text must outlive the walk.
class TCheckableWords
{
public:
    explicit TCheckableWords(QStringView text) : m_text(text) {}

    std::optional<TWordSpan> next();

private:
    QStringView m_text;
    qsizetype m_position = 0;
    qsizetype m_chunkEnd = 0;
    bool m_inAddress = false;
};

// The stretch of text holding from..to and reaching out to the nearest space or bracket on either
// side. A word and the address it may belong to never reach past a space, so the checkable words
// in the stretch are the same whether it is walked alone or within the whole text.
TWordSpan StretchAround(QStringView text, qsizetype from, qsizetype to);

// The checkable words in that stretch of the text, placed within the whole text.
QList<TWordSpan> CheckableWordsIn(QStringView text, TWordSpan stretch);

// The checkable word at or just before the position (a caret right after a word is on it).
std::optional<TWordSpan> CheckableWordAt(QStringView text, qsizetype position);
