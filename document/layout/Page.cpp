/*
 * Reads and moves the items of a laid-out page. Its lines hold pointers into paragraph layouts
 * that are owned elsewhere.
 */
#include "document/layout/Page.h"

#include "document/layout/ParagraphLayout.h"

QRectF TPlacedLine::rect() const
{
    const TParagraphLayout::TLine& placed = paragraph->line(line);
    // The top and height come from the line's place in its paragraph; x and width span the whole
    // paragraph.
    return QRectF(origin.x(), origin.y() + placed.top, paragraph->width(), placed.height);
}

QString TPlacedLine::text() const
{
    return paragraph->lineText(line);
}

QString TPage::text(TRegion region) const
{
    QStringList texts;
    for (const TPlacedLine& line : lines) {
        if (line.source.region == region)
            texts.append(line.text());
    }
    return texts.join(u'\n');
}

void TPage::translate(qreal dy)
{
    // Lines move by their paragraph's origin, and boxes and pictures by their rectangles.
    for (TPlacedLine& line : lines)
        line.origin.ry() += dy;
    for (TPlacedBox& box : boxes)
        box.rect.translate(0, dy);
    for (TPlacedPicture& picture : pictures)
        picture.rect.translate(0, dy);
}

void TPage::append(const TPage& other)
{
    // The other page's items are appended after this page's own, so they are painted after them
    // within each list.
    lines += other.lines;
    boxes += other.boxes;
    pictures += other.pictures;
}
