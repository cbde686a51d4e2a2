#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's pictures are resources under ":/pictures/": SVG drawings, rendered at the
// screen's device pixel ratio so that they stay sharp at every scale, and a few PNG pictures
// (with an optional "@2x" twin for high-density screens). The drawings of the first window are
// also drawn at build time, at the sizes a screen of pixel ratio 1 or 2 shows them, and kept as
// their bare pixels under ":/pictures/prerendered/": drawing them, or decoding a PNG (which has Qt
// look through its image plugins first), would hold up the start by tens of milliseconds.

// The size a picture is meant to be shown at, in device-independent pixels; empty when the
// resource is missing.
QSize PictureSize(const QString& resource);

// The picture drawn at the given size for a screen of the given pixel ratio. A missing resource
// gives a null pixmap, so that its place simply stays empty.
QPixmap RenderPicture(const QString& resource, const QSize& size, qreal devicePixelRatio);

// The SVG file drawn into an image of the given size in pixels (premultiplied ARGB, 32 bits);
// a null image when Qt cannot read it. The same drawing at run time and at build time.
QImage DrawSvg(const QString& file, const QSize& pixels);

// The name of a picture drawn at build time: "cover.svg" at 873 x 375 pixels is
// "cover-873x375.argb32", which holds the pixels of DrawSvg's image, row after row, in the
// machine's byte order.
QString PrerenderedName(const QString& pictureName, const QSize& pixels);
