#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// The text of an initialisation file as lines: reads a value, and changes one line while keeping
// every other byte (comments, unknown lines, blank lines, a byte-order mark and each line's own
// ending). Reading and writing recognise lines alike, so the line changed is the one read:
// - a line ends at LF, CR LF or a lone CR;
// - leading spaces and tabs are skipped; a line then starting with ";" or "#" is a comment;
// - "[name]" opens a section (text after "]" is ignored); a "[" without "]" opens none;
// - "key=value" is an entry of the section above it; a line without "=" is kept and ignored;
// - names match without regard to ASCII case, and a section may appear more than once;
// - names are taken without the spaces and tabs around them;
// - a value is every byte after the first "=" up to the line ending, spaces and tabs at either
//   end included, so that a value written is the value read back. (The Windows profile readers
//   drop them; here an indented header stays indented.) A CR always ends the line, so it is
//   never part of a value.
// The lines are bytes, in whatever encoding the file has; the caller decodes the values.
class TIniLines
{
public:
    explicit TIniLines(const QByteArray& text);

    // The value of the key's first entry in any section of that name.
    std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const;

    // The first entry of the key in any section of that name takes the value after its "=",
    // which stays as written, with the key. A missing entry is added after the last entry of
    // the section's first appearance; a missing section is added at the end of the text.
    void setValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);

    QByteArray text() const;

private:
    struct TLine
    {
        QByteArray content; // without the line ending
        QByteArray ending;  // "\n", "\r\n", "\r", or nothing on a last line without one
    };
    enum class TKind
    {
        Blank,
        Comment,
        Section,
        Entry,
        Other
    };

    QByteArray textOf(qsizetype index) const;
    TKind kindOf(qsizetype index) const;
    QByteArray nameOf(qsizetype index) const; // a section's or an entry's name
    QByteArray lineEnding() const;
    qsizetype findEntry(const QByteArray& section, const QByteArray& key) const;
    qsizetype findSection(const QByteArray& section) const;
    qsizetype lastLineOfSection(qsizetype header) const;
    void insertLine(qsizetype index, const QByteArray& content);

    QList<TLine> m_lines;
};
