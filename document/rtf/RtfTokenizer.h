#pragma once

#include <QByteArray>
#include <QByteArrayView>

// One lexical unit of an RTF byte stream.
struct TRtfToken
{
    enum class TKind
    {
        GroupStart,    // {
        GroupEnd,      // }
        ControlWord,   // \word or \wordN
        ControlSymbol, // \ followed by one character that is not a letter
        HexByte,       // \'hh
        Text,          // plain bytes (line ends removed)
        Binary,        // the bytes that follow \binN
        End
    };

    TKind kind = TKind::End;
    QByteArray word; // ControlWord: its letters
    bool hasParameter = false;
    int parameter = 0;      // ControlWord: numeric parameter, clamped to the int range
    char symbol = 0;        // ControlSymbol: the character after the backslash
    unsigned char byte = 0; // HexByte: the byte's value
    QByteArrayView data;    // Text and Binary: the bytes, a view into the input
    qsizetype offset = 0;   // where the token starts in the input
};

// Splits RTF into tokens without interpreting them, except that \binN takes the N raw bytes
// after it as one Binary token (they may hold braces and backslashes). Never fails: whatever the
// input, each call returns the next token, and End once the input is used up.
class TRtfTokenizer
{
public:
    explicit TRtfTokenizer(QByteArrayView input) : m_input(input) {}

    TRtfToken next();

    // The value of a hexadecimal digit, or -1 for any other character.
    static int hexDigit(char c);

    // 1-based line and column of a byte offset, for error messages.
    static std::pair<int, int> lineAndColumn(QByteArrayView input, qsizetype offset);

private:
    TRtfToken readControl(qsizetype start);
    TRtfToken readControlWord(qsizetype start);
    TRtfToken readText(qsizetype start);
    bool atEnd() const { return m_pos >= m_input.size(); }
    char peek() const { return m_input[m_pos]; }

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};
