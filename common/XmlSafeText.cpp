#include "common/XmlSafeText.h"

namespace {

// A character of the basic plane that XML 1.0 allows; characters beyond it come as surrogate
// pairs, which are all allowed.
bool IsXmlChar(char16_t u)
{
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) ||
           (u >= 0xE000 && u <= 0xFFFD);
}

// How many characters from the start need no closer look: neither control characters nor
// surrogates nor past U+FFFD. Most texts are all of them, and a long answer is scanned in one
// tight loop.
qsizetype PlainPrefix(QStringView text)
{
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* c = begin;
    for (; c != end; ++c) {
        const bool plain = char16_t(*c - 0x20) < 0xD800 - 0x20; // from U+0020 below U+D800
        if (!plain && *c != u'\n' && *c != u'\t')
            break;
    }
    return c - begin;
}

} // namespace

QString XmlSafeText(const QString& text)
{
    qsizetype i = PlainPrefix(text);
    if (i == text.size())
        return text;
    QString safe = text.left(i);
    for (; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            safe += QStringView(text).mid(i++, 2);
        else if (IsXmlChar(text[i].unicode()))
            safe += text[i];
    }
    return safe;
}
