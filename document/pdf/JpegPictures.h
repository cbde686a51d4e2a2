#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

class QPDF;
struct TPlacedPicture;

// Keeps JPEG pictures as they came in a PDF. Qt's PDF engine stores every image it is given
// either without loss (Flate, many times the size of a photograph's JPEG file) or encoded anew as
// a JPEG of lower quality. So a JPEG picture is drawn as a tiny stand-in image that names it, and
// once the PDF is painted, each stand-in's image data is replaced by the picture's own JPEG data
// (DCTDecode), at its own size: no quality lost, nothing encoded twice. Other pictures (bitmaps,
// PNG) stay without loss. One object serves one PDF.
class TJpegPictures
{
public:
    // The image to draw for a picture: a stand-in for a JPEG picture that a PDF can hold as it is
    // (8 bits, grey or colour), else the picture's own image.
    QImage imageFor(const TPlacedPicture& picture);
    // Puts each picture's JPEG data in place of its stand-in.
    void replaceStandIns(QPDF& pdf) const;

private:
    struct TJpeg
    {
        QByteArray data;
        int width = 0;
        int height = 0;
        int components = 0;
        QImage standIn;
    };

    QList<TJpeg> m_jpegs;
};
