#pragma once

#include "document/DocumentModel.h"
#include "document/rtf/RtfKeyword.h"

#include <QByteArray>

#include <optional>

// What an RTF \pict group says about its picture, gathered while the group is read.
struct TRtfPicture
{
    enum class TKind
    {
        Unsupported,
        Png,
        Jpeg,
        Dib
    };
    TKind kind = TKind::Unsupported;
    int widthGoal = 0; // \picwgoal, \pichgoal: size on the page in twips
    int heightGoal = 0;
    int scaleX = 100; // \picscalex, \picscaley: percent
    int scaleY = 100;
    QByteArray data;

    // Applies a picture word: its kind (\pngblip, \jpegblip, \dibitmap and the kinds not
    // supported), \picwgoal, \pichgoal, \picscalex and \picscaley. False for any other word.
    bool applyWord(TRtfKeyword keyword, int parameter);
    // Hex digits of the group's text; anything else (line breaks, spaces) is skipped.
    void appendHex(QByteArrayView text);
    void appendBinary(QByteArrayView bytes) { data.append(bytes); }

    // The picture as the document keeps it, or nothing when its kind is not supported or its data
    // is not a picture. A device-independent bitmap is turned into PNG.
    std::optional<TPicture> decode() const;

private:
    int m_pendingNibble = -1;
};
