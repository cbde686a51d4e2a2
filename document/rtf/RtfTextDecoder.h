#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <map>

// Turns the 8-bit text of an RTF file into Unicode through a Windows code page: the document's
// \ansicpg, or the code page of a font's \fcharset. Code page 1252 is decoded from our own table
// (it differs from Latin-1 at 0x80-0x9F), others through the system's converters; a code page
// that none knows is read as 1252.
class TRtfTextDecoder
{
public:
    QString decode(QByteArrayView bytes, int codePage);

    // The code page of an RTF font charset (\fcharsetN); 0 for "the document's code page".
    static int codePageOfCharset(int charset);

private:
    QStringDecoder* decoderFor(int codePage);

    std::map<int, QStringDecoder> m_decoders;
};
