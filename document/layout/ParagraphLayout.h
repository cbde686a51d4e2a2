#pragma once

#include "document/DocumentModel.h"

#include <QImage>
#include <QList>
#include <QRectF>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;
class TLayoutStore;

// The values that the fields PAGE and NUMPAGES show; 0 leaves a field showing its own text.
struct TFieldValues
{
    int page = 0;
    int pageCount = 0;
};

// One paragraph broken into lines at a given width. Lengths are in twips, measured from the
// paragraph's top-left corner, so that the first line starts below the space before.
// Text goes through QTextLayout (any script, font fallback); a picture sits on a line of its own,
// beside the pictures next to it.
class TParagraphLayout
{
public:
    struct TPictureBox
    {
        QRectF rect;
        QImage image;
    };

    struct TLine
    {
        qreal top = 0;
        qreal height = 0;
        qreal ascent = 0;            // from the top of the line to its baseline
        int textLayout = -1;         // a line of text: which of the paragraph's text layouts ...
        int textLine = -1;           // ... and which of its lines
        QList<TPictureBox> pictures; // or a row of pictures
    };

    TParagraphLayout(const TParagraph& paragraph, qreal width, const TFieldValues& fields,
                     TLayoutStore& store);
    ~TParagraphLayout();
    TParagraphLayout(const TParagraphLayout&) = delete;
    TParagraphLayout& operator=(const TParagraphLayout&) = delete;

    int lineCount() const { return int(m_lines.size()); }
    const TLine& line(int index) const { return m_lines[size_t(index)]; }
    // Space before, every line and space after.
    qreal height() const { return m_height; }
    qreal width() const { return m_width; }
    qreal spaceAfter() const { return m_spaceAfter; }

    // Widows and orphans: a page may end before the given line only if at least two lines stay
    // on each side.
    bool canBreakBefore(int index) const;

    // The text of a line, without the line break that may end it.
    QString lineText(int index) const;
    // Paints a text line with the paragraph's top-left corner at origin.
    void paintLine(QPainter& painter, int index, const QPointF& origin) const;

private:
    struct TTextSegment;

    void layoutText(const TTextSegment& segment, const TParagraph& paragraph);
    void layoutPictures(const QList<TPicture>& pictures, TLayoutStore& store);
    void addLine(TLine line);
    void fitLastLineToMark(const TCharFormat& markFormat);
    qreal lineStart(qreal lineWidth, qreal contentWidth) const;

    qreal m_width = 0;
    TParagraphFormat m_format;
    qreal m_y = 0;
    qreal m_height = 0;
    qreal m_spaceAfter = 0;
    std::vector<TLine> m_lines;
    std::vector<std::unique_ptr<QTextLayout>> m_textLayouts;
};

// The font that a character format names, sized in twips (one pixel of the layout is one twip)
// and measured without hinting, so that every device gets the same line breaks.
QFont LayoutFont(const TCharFormat& format);
