#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The program's pictures are resources under ":/pictures/": SVG drawings, rendered at the
// screen's device pixel ratio so that they stay sharp at every scale, and a few PNG pictures
// (with an optional "@2x" twin for high-density screens).

// The size a picture is meant to be shown at, in device-independent pixels; empty when the
// resource is missing.
QSize PictureSize(const QString& resource);

// The picture drawn at the given size for a screen of the given pixel ratio. A missing resource
// gives a null pixmap, so that its place simply stays empty.
QPixmap RenderPicture(const QString& resource, const QSize& size, qreal devicePixelRatio);
