/*
 * Tokenizes RTF in a single forward pass over a byte view. next() skips line ends and dispatches
 * on the first byte to braces, control sequences or a run of text. Text and Binary tokens point
 * into the input, so the input must outlive them. Numbers are clamped and \binN lengths are capped
 * at the bytes left, so no input can overflow or overrun.
 */
#include "document/rtf/RtfTokenizer.h"

#include <limits>

namespace {

// Control words are at most 32 letters; longer ones are kept cut, so they stay unknown.
constexpr qsizetype MaxWordLength = 32;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

TRtfToken TRtfTokenizer::next()
{
    // CR and LF carry no text in RTF, so they are skipped between tokens and end a text run.
    while (!atEnd() && (peek() == '\r' || peek() == '\n'))
        ++m_pos;
    TRtfToken token;
    token.offset = m_pos;
    if (atEnd())
        return token;
    switch (peek()) {
    case '{':
        ++m_pos;
        token.kind = TRtfToken::TKind::GroupStart;
        return token;
    case '}':
        ++m_pos;
        token.kind = TRtfToken::TKind::GroupEnd;
        return token;
    case '\\':
        return readControl(m_pos);
    default:
        return readText(m_pos);
    }
}

TRtfToken TRtfTokenizer::readText(qsizetype start)
{
    while (!atEnd() && peek() != '\\' && peek() != '{' && peek() != '}' && peek() != '\r' &&
           peek() != '\n')
        ++m_pos;
    TRtfToken token;
    token.kind = TRtfToken::TKind::Text;
    token.offset = start;
    token.data = m_input.sliced(start, m_pos - start);
    return token;
}

TRtfToken TRtfTokenizer::readControl(qsizetype start)
{
    ++m_pos; // the backslash
    TRtfToken token;
    token.offset = start;
    if (atEnd())
        return token; // a lone backslash at the very end ends the input
    const char c = peek();
    if (isLetter(c))
        return readControlWord(start);
    ++m_pos;
    // Only the CR of a CRLF pair is consumed here; the next call to next() skips the LF.
    if (c == '\r' || c == '\n') {
        // A backslash before a line end is a paragraph mark.
        token.kind = TRtfToken::TKind::ControlWord;
        token.word = "par";
        return token;
    }
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        // At most two hex digits are read: "\'4z" gives byte 0x04. "\'" with no digit at all falls
        // through to a ControlSymbol whose symbol is the quote.
        while (digits < 2 && !atEnd() && hexDigit(peek()) >= 0) {
            value = value * 16 + hexDigit(peek());
            ++m_pos;
            ++digits;
        }
        if (digits > 0) {
            token.kind = TRtfToken::TKind::HexByte;
            token.byte = static_cast<unsigned char>(value);
            return token;
        }
    }
    token.kind = TRtfToken::TKind::ControlSymbol;
    token.symbol = c;
    return token;
}

TRtfToken TRtfTokenizer::readControlWord(qsizetype start)
{
    TRtfToken token;
    token.kind = TRtfToken::TKind::ControlWord;
    token.offset = start;
    const qsizetype wordStart = m_pos;
    while (!atEnd() && isLetter(peek()))
        ++m_pos;
    // All the letters are consumed even when the word is cut, so the extra letters never turn into
    // text.
    token.word =
        m_input.sliced(wordStart, std::min(m_pos - wordStart, MaxWordLength)).toByteArray();

    // A minus sign counts only when a digit follows it; in "\li-x" the '-' stays for the next text
    // token.
    const bool negative =
        !atEnd() && peek() == '-' && m_pos + 1 < m_input.size() && isDigit(m_input[m_pos + 1]);
    if (negative)
        ++m_pos;
    if (!atEnd() && isDigit(peek())) {
        qint64 value = 0;
        while (!atEnd() && isDigit(peek())) {
            // The cap is applied at every digit, so "\fs99999999999" gives the int maximum and the
            // negative form gives its negation.
            value = std::min<qint64>(value * 10 + (peek() - '0'), std::numeric_limits<int>::max());
            ++m_pos;
        }
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    if (!atEnd() && peek() == ' ')
        ++m_pos; // the delimiter belongs to the control word

    // \bin0 and \bin without a number stay ordinary control words. A count larger than the bytes
    // left takes only what remains.
    if (token.word == "bin" && token.hasParameter && token.parameter > 0) {
        const qsizetype length = std::min<qsizetype>(token.parameter, m_input.size() - m_pos);
        token.kind = TRtfToken::TKind::Binary;
        token.data = m_input.sliced(m_pos, length);
        m_pos += length;
    }
    return token;
}

int TRtfTokenizer::hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::pair<int, int> TRtfTokenizer::lineAndColumn(QByteArrayView input, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, input.size());
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        if (input[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, static_cast<int>(offset - lineStart + 1)};
}
