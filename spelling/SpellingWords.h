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
// Left out: words with a digit in them ("Q3", "10th"), words in capitals alone ("VAT", "UK"), and
// whatever belongs to a web or e-mail address ("www.example.com", "sales@example.com").
QList<TWordSpan> CheckableWords(QStringView text);

// The checkable word at or just before the position (a caret right after a word is on it).
std::optional<TWordSpan> CheckableWordAt(QStringView text, qsizetype position);
