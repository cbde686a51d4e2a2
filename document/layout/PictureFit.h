#pragma once

#include "document/DocumentModel.h"

#include <QSizeF>

// The size a picture is shown at in a text column of the width given (twips): the size it asks
// for (at 96 pixels per inch when it asks for none), scaled down with its proportions kept when
// that is wider than the column. Empty for a picture without a size.
QSizeF ShownPictureSize(const TPicture& picture, qreal columnWidth);

// The document with every picture set to the size the layout shows it at, so that a word
// processor shows a logo wider than its cell as the PDF does, rather than cropped.
TDocument WithPicturesAtShownSize(TDocument document);
