#pragma once

#include "document/pdf/PdfFinishing.h"

#include <QImage>
#include <QList>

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
    // The JPEG pictures, numbered as their stand-ins are, for the PDF's finishing.
    QList<TPdfJpeg> jpegs() const;

private:
    struct TJpeg
    {
        TPdfJpeg picture;
        QImage standIn;
    };

    QList<TJpeg> m_jpegs;
};
