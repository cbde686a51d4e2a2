/*
 * Splits the text into lines that keep their own endings, and classifies each line afresh from its
 * trimmed text whenever it is looked at. Lookups walk the lines while tracking the current
 * section. setValue rewrites the found line in place or inserts lines that borrow the file's own
 * line ending, and text() joins everything back.
 */
#include "settings/IniLines.h"

#include <algorithm>

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray Trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only spaces and tabs are trimmed; other whitespace stays part of the name or value.
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toByteArray();
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(QByteArrayView a, QByteArrayView b)
{
    // Only ASCII letters fold, so other bytes of a UTF-8 name must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

} // namespace

TIniLines::TIniLines(const QByteArray& text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < text.size() && text[next] == '\r')
            ++next;
        if (next < text.size() && text[next] == '\n')
            ++next;
        // For example, "a\r\nb\rc" gives ("a", "\r\n"), ("b", "\r") and ("c", ""); an empty text
        // gives no lines at all.
        m_lines.append({text.sliced(start, end - start), text.sliced(end, next - end)});
        start = next;
    }
}

QByteArray TIniLines::text() const
{
    QByteArray text;
    for (const TLine& line : m_lines)
        text += line.content + line.ending;
    return text;
}

std::optional<QByteArray> TIniLines::value(const QByteArray& section, const QByteArray& key) const
{
    const qsizetype entry = findEntry(section, key);
    if (entry < 0)
        return std::nullopt;
    const QByteArray& content = m_lines[entry].content;
    // Taken from the first "=", so "k=a=b" reads as "a=b".
    return content.sliced(content.indexOf('=') + 1);
}

void TIniLines::setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    const qsizetype entry = findEntry(section, key);
    if (entry >= 0) {
        QByteArray& content = m_lines[entry].content;
        // The key and any spaces before "=" stay as the file had them.
        content = content.left(content.indexOf('=') + 1) + value;
        return;
    }
    const qsizetype header = findSection(section);
    if (header >= 0) {
        insertLine(lastLineOfSection(header) + 1, key + '=' + value);
        return;
    }
    if (!m_lines.isEmpty())
        insertLine(m_lines.size(), QByteArray()); // a blank line before the new section
    insertLine(m_lines.size(), '[' + section + ']');
    insertLine(m_lines.size(), key + '=' + value);
}

// The line's text without the spaces around it, and without the byte-order mark on the first.
QByteArray TIniLines::textOf(qsizetype index) const
{
    QByteArrayView content = m_lines[index].content;
    // The mark counts only at the very start of the file.
    if (index == 0 && content.startsWith(Utf8Bom))
        content = content.sliced(3);
    return Trimmed(content);
}

TIniLines::TKind TIniLines::kindOf(qsizetype index) const
{
    const QByteArray text = textOf(index);
    if (text.isEmpty())
        return TKind::Blank;
    if (text.startsWith(';') || text.startsWith('#'))
        return TKind::Comment;
    if (text.startsWith('['))
        return text.contains(']') ? TKind::Section : TKind::Other;
    // An entry needs only an "=", whatever comes before it, so "=x" is an entry with an empty
    // name.
    return text.contains('=') ? TKind::Entry : TKind::Other;
}

QByteArray TIniLines::nameOf(qsizetype index) const
{
    const QByteArray text = textOf(index);
    if (kindOf(index) == TKind::Section)
        return Trimmed(QByteArrayView(text).sliced(1, text.indexOf(']') - 1));
    return Trimmed(QByteArrayView(text).first(text.indexOf('=')));
}

// The ending of the file's first line, so that added lines end as the user's own do.
QByteArray TIniLines::lineEnding() const
{
    // Falls back to LF when no line has an ending, as in an empty file or a one-line file.
    for (const TLine& line : m_lines) {
        if (!line.ending.isEmpty())
            return line.ending;
    }
    return QByteArrayLiteral("\n");
}

qsizetype TIniLines::findEntry(const QByteArray& section, const QByteArray& key) const
{
    bool inSection = false;
    // Every header resets the flag, so a later section of the same name is searched too.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const TKind kind = kindOf(i);
        if (kind == TKind::Section)
            inSection = SameName(nameOf(i), section);
        else if (kind == TKind::Entry && inSection && SameName(nameOf(i), key))
            return i;
    }
    return -1;
}

qsizetype TIniLines::findSection(const QByteArray& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (kindOf(i) == TKind::Section && SameName(nameOf(i), section))
            return i;
    }
    return -1;
}

// The section's last line that is neither blank nor a comment (comments before the next header
// belong to that header), or the header itself.
qsizetype TIniLines::lastLineOfSection(qsizetype header) const
{
    qsizetype last = header;
    // Walks until the next header, and the last Entry or Other line seen wins.
    for (qsizetype i = header + 1; i < m_lines.size() && kindOf(i) != TKind::Section; ++i) {
        if (kindOf(i) == TKind::Entry || kindOf(i) == TKind::Other)
            last = i;
    }
    return last;
}

void TIniLines::insertLine(qsizetype index, const QByteArray& content)
{
    const QByteArray ending = lineEnding();
    // A last line without an ending gets one first, so the new line does not run into it.
    if (index > 0 && m_lines[index - 1].ending.isEmpty())
        m_lines[index - 1].ending = ending;
    m_lines.insert(index, {content, ending});
}
