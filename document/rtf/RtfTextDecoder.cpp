/*
 * Maps RTF font charsets to Windows code pages and decodes bytes through a cache of QStringDecoder
 * objects, one per code page. It falls back to the 1252 table when the code page is 1252, unset or
 * unknown.
 */
#include "document/rtf/RtfTextDecoder.h"

#include "common/Windows1252.h"

int TRtfTextDecoder::codePageOfCharset(int charset)
{
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0; // ANSI, default, symbol and the rest: the document's code page
    }
}

QStringDecoder* TRtfTextDecoder::decoderFor(int codePage)
{
    // Invalid decoders are cached as well, so an unknown code page is looked up only once and then
    // always falls back.
    auto found = m_decoders.find(codePage);
    if (found == m_decoders.end()) {
        const QByteArray name = "windows-" + QByteArray::number(codePage);
        found = m_decoders.emplace(codePage, QStringDecoder(name.constData())).first;
    }
    return found->second.isValid() ? &found->second : nullptr;
}

QString TRtfTextDecoder::decode(QByteArrayView bytes, int codePage)
{
    if (codePage == 1252 || codePage <= 0)
        return FromWindows1252(bytes);
    QStringDecoder* decoder = decoderFor(codePage);
    if (!decoder)
        return FromWindows1252(bytes);
    // Resetting the decoder stops a partial multibyte sequence left by the previous call from
    // running into this text.
    decoder->resetState();
    return decoder->decode(bytes);
}
