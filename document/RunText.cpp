#include "document/RunText.h"

#include "common/XmlSafeText.h"

#include <QXmlStreamWriter>

namespace {

// About a page of text.
constexpr qsizetype LongRun = 4096;

} // namespace

// Splits the XML-safe text in one pass. Every character below U+0020 ends the current stretch.
// Line feed and tab add a piece of their own, and the other such characters are dropped.
TRunText::TRunText(const QString& text) : m_long(text.size() > LongRun)
{
    const QString safe = XmlSafeText(text);
    QString stretch;
    const auto endStretch = [&] {
        if (!stretch.isEmpty())
            m_pieces.append({TPiece::TKind::Characters, stretch});
        stretch.clear();
    };
    qsizetype start = 0;
    // Going one step past the end flushes the last stretch the same way a control character would.
    for (qsizetype i = 0; i <= safe.size(); ++i) {
        const char16_t unit = i < safe.size() ? safe[i].unicode() : u'\0';
        if (i < safe.size() && unit >= 0x20)
            continue;
        stretch += QStringView(safe).mid(start, i - start);
        start = i + 1;
        // For example, "a\r\nb" gives a, a line break and b: the CR is dropped, and the stretch
        // runs on across it.
        if (unit == u'\n' || unit == u'\t') {
            endStretch();
            m_pieces.append(
                {unit == u'\n' ? TPiece::TKind::LineBreak : TPiece::TKind::Tab, QString()});
        }
    }
    endStretch();
}

void TRunText::writeCharacters(QXmlStreamWriter& xml, const QString& characters) const
{
    if (m_long)
        xml.writeCDATA(characters);
    else
        xml.writeCharacters(characters);
}
