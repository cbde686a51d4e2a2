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
    if (word.size() > MaxCheckableWordLength)
        return false;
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

std::optional<TWordSpan> TCheckableWords::next()
{
    while (m_position < m_text.size()) {
        if (!IsWordCharacter(m_text[m_position])) {
            ++m_position;
            continue;
        }
        // Every word is looked at within its chunk, the text between spaces around it.
        if (m_position >= m_chunkEnd) {
            qsizetype chunkStart = m_position;
            while (chunkStart > 0 && !EndsAddress(m_text[chunkStart - 1]))
                --chunkStart;
            m_chunkEnd = ChunkEnd(m_text, m_position);
            m_inAddress = LooksLikeAddress(m_text.sliced(chunkStart, m_chunkEnd - chunkStart));
        }
        const qsizetype start = m_position;
        m_position = WordEnd(m_text, start);
        const QStringView word = m_text.sliced(start, m_position - start);
        if (!m_inAddress && IsCheckable(word))
            return TWordSpan{start, m_position - start};
    }
    return std::nullopt;
}

QList<TWordSpan> CheckableWords(QStringView text)
{
    QList<TWordSpan> words;
    TCheckableWords walk(text);
    while (const auto word = walk.next())
        words.append(*word);
    return words;
}

TWordSpan StretchAround(QStringView text, qsizetype from, qsizetype to)
{
    while (from > 0 && !EndsAddress(text[from - 1]))
        --from;
    return {from, ChunkEnd(text, to) - from};
}

QList<TWordSpan> CheckableWordsIn(QStringView text, TWordSpan stretch)
{
    QList<TWordSpan> words = CheckableWords(text.sliced(stretch.start, stretch.length));
    for (TWordSpan& word : words)
        word.start += stretch.start;
    return words;
}

std::optional<TWordSpan> CheckableWordAt(QStringView text, qsizetype position)
{
    for (const TWordSpan& word : CheckableWordsIn(text, StretchAround(text, position, position))) {
        if (word.contains(position))
            return word;
    }
    return std::nullopt;
}
