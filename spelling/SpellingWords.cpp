#include "spelling/SpellingWords.h"

namespace {

bool IsApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// Letters, their combining accents, digits and the underscore of names make up a run; a digit or
// an underscore later rules the run out.
bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

// Spaces and the brackets and quotes around an address end it; its dots, slashes, "@" and the
// like belong to it.
bool EndsAddress(QChar c)
{
    static const QStringView Enders = u"<>()[]{}\"“”«»";
    return c.isSpace() || Enders.contains(c);
}

// The address starting with the chunk of text that holds a word, as found by its marks.
bool LooksLikeAddress(QStringView chunk)
{
    return chunk.contains(u"://") || chunk.contains(u'@') ||
           chunk.startsWith(u"www.", Qt::CaseInsensitive);
}

bool IsCapitalsOnly(QStringView word)
{
    bool anyLetter = false;
    for (QChar c : word) {
        if (c.isLower())
            return false;
        anyLetter = anyLetter || c.isLetter();
    }
    return anyLetter;
}

bool IsCheckable(QStringView word)
{
    for (QChar c : word) {
        if (c.isDigit() || c == u'_')
            return false;
    }
    return !IsCapitalsOnly(word);
}

// The end of the word starting at start: apostrophes count only between word characters.
qsizetype WordEnd(QStringView text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size()) {
        if (IsWordCharacter(text[end]))
            ++end;
        else if (IsApostrophe(text[end]) && end + 1 < text.size() && IsWordCharacter(text[end + 1]))
            end += 2;
        else
            break;
    }
    return end;
}

qsizetype ChunkEnd(QStringView text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && !EndsAddress(text[end]))
        ++end;
    return end;
}

} // namespace

QList<TWordSpan> CheckableWords(QStringView text)
{
    QList<TWordSpan> words;
    qsizetype chunkStart = 0;
    qsizetype chunkEnd = 0;
    bool inAddress = false;
    qsizetype position = 0;
    while (position < text.size()) {
        if (!IsWordCharacter(text[position])) {
            ++position;
            continue;
        }
        // Every word is looked at within its chunk, the text between spaces around it.
        if (position >= chunkEnd) {
            chunkStart = position;
            while (chunkStart > 0 && !EndsAddress(text[chunkStart - 1]))
                --chunkStart;
            chunkEnd = ChunkEnd(text, position);
            inAddress = LooksLikeAddress(text.sliced(chunkStart, chunkEnd - chunkStart));
        }
        const qsizetype end = WordEnd(text, position);
        const QStringView word = text.sliced(position, end - position);
        if (!inAddress && IsCheckable(word))
            words.append({position, end - position});
        position = end;
    }
    return words;
}

std::optional<TWordSpan> CheckableWordAt(QStringView text, qsizetype position)
{
    for (const TWordSpan& word : CheckableWords(text)) {
        if (word.contains(position))
            return word;
    }
    return std::nullopt;
}
