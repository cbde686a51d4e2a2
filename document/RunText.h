#pragma once

#include <QList>
#include <QString>

class QXmlStreamWriter;

// A run's text as the XML of word processors holds it: stretches of characters, with line breaks
// and tabs between them, which are elements of their own there. Characters that XML cannot hold
// (XmlSafeText) and the control characters other than line feed and tab, which have no form in
// running text, are left out.
class TRunText
{
public:
    struct TPiece
    {
        enum class TKind
        {
            Characters,
            LineBreak,
            Tab
        };
        TKind kind = TKind::Characters;
        QString characters; // of a Characters piece: never empty
    };

    explicit TRunText(const QString& text);

    const QList<TPiece>& pieces() const { return m_pieces; }

    // Writes characters of the run (a piece, or part of one) as XML character data. Those of a
    // long run, an answer of pages, go as CDATA sections: QXmlStreamWriter escapes character data
    // one character at a time, which would take longer than the rest of the export together,
    // and passes CDATA through whole; XML readers take both alike.
    void writeCharacters(QXmlStreamWriter& xml, const QString& characters) const;

private:
    QList<TPiece> m_pieces;
    bool m_long = false;
};
