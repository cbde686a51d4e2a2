#pragma once

#include "document/DocumentModel.h"

#include <QList>
#include <QSizeF>

// Where the layout places what the model only describes, in twips: the edges of table cells and
// the size of pictures. The writers of word-processor formats take them from here too, so that a
// word processor places them as our pages do.

// The width of the text area between the page's margins; never less than a twip.
int TextWidth(const TSection& section);

// The edges of a row's cells, from the left margin, in a text area of the given width: the row's
// left edge, then each cell's right edge. A cell's right edge is its own where that lies past the
// previous cell's, else the end of its preferred width, else an even share of what is left.
QList<qreal> CellEdges(const TTableRow& row, qreal width);
// The width of a cell's text between its edges and inside its padding; never less than a twip.
qreal CellTextWidth(const TTableCell& cell, qreal left, qreal right);
// The width of a paragraph's lines in a column of the given width, inside its indents; never less
// than a twip.
qreal ParagraphTextWidth(const TParagraphFormat& format, qreal columnWidth);

// A picture's size on the page in a column of the given width: its own size, or its natural size
// at 96 pixels per inch where it has none, scaled down to the column's width when it is wider,
// keeping its proportions. Empty for a picture without a size.
QSizeF PlacedPictureSize(const TPicture& picture, qreal columnWidth);

// The document with every picture's size set to the size our pages give it, rounded to the twip.
TDocument WithPicturesAsPlaced(const TDocument& document);
