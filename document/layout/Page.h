#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class TParagraphLayout;

// The laid-out pages: what stands where on each page, in twips from the paper's top-left corner.
// Painting and tests both read this list, so what is printed is what is tested.

enum class TRegion
{
    Header,
    Body,
    Footer
};

// Where a placed item comes from: its region, the index of its block in that region and, in a
// table, its row and cell.
struct TSource
{
    TRegion region = TRegion::Body;
    int block = -1;
    int row = -1;
    int cell = -1;
};

// A line of text.
struct TPlacedLine
{
    const TParagraphLayout* paragraph = nullptr;
    int line = 0;
    QPointF origin; // where the paragraph's top-left corner lies on this page
    TSource source;

    QRectF rect() const; // the line's box: its paragraph's width, its own height
    QString text() const;
};

// A filled rectangle: a cell's shading, or a border drawn as the rectangle it covers.
struct TPlacedBox
{
    enum class TKind
    {
        Shading,
        Border
    };
    TKind kind = TKind::Shading;
    QRectF rect;
    QColor color;
    TSource source;
};

struct TPlacedPicture
{
    QRectF rect;
    QImage image;
    TSource source;
    QByteArray jpeg; // the picture's own data when it is a JPEG, for a PDF to keep as it is
};

struct TPage
{
    QRectF body; // the frame the body flows in on this page
    QList<TPlacedLine> lines;
    QList<TPlacedBox> boxes;
    QList<TPlacedPicture> pictures;

    // The lines of a region in the order they were set (a table row cell by cell), joined by
    // '\n'.
    QString text(TRegion region) const;
    // Moves everything down by dy, and takes in the items of another page.
    void translate(qreal dy);
    void append(const TPage& other);
};
