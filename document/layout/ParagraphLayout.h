#pragma once

#include "document/DocumentModel.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;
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
// beside the pictures next to it. A long text is laid out in pieces that each start a line, with
// the same line breaks as in one piece, and the pieces' shaped text lives in the store's cache,
// which may drop it and have it made again for painting: a paragraph keeps only where its lines
// lie.
class TParagraphLayout
{
public:
    struct TPictureBox
    {
        QRectF rect;
        QImage image;
        QByteArray jpeg; // the picture's own data when it is a JPEG
    };

    struct TLine
    {
        qreal top = 0;
        qreal height = 0;
        qreal ascent = 0;  // from the top of the line to its baseline
        int chunk = -1;    // a line of text: which piece of the paragraph's text, ...
        int textLine = -1; // ... which line of that piece's layout ...
        int textStart = 0; // ... and where in the piece it starts, and how long
        int textLength = 0;
        QList<TPictureBox> pictures; // or a row of pictures

        bool hasText() const { return chunk >= 0; }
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
    struct TTextSegment
    {
        QString text;
        QList<QTextLayout::FormatRange> formats;
    };
    // A part of a segment's text laid out by one QTextLayout.
    struct TTextChunk
    {
        int segment = 0;
        qsizetype start = 0;
        qsizetype length = 0;
        bool startsParagraph = false; // its first line takes the first-line indent
    };

    void layoutText(TTextSegment segment);
    void layoutPictures(const QList<TPicture>& pictures, TLayoutStore& store);
    std::unique_ptr<QTextLayout> layoutChunk(const TTextChunk& chunk) const;
    const QTextLayout& chunkLayout(int chunk) const;
    void addLine(TLine line);
    void fitLastLineToMark();
    qreal lineStart(qreal lineWidth, qreal contentWidth) const;

    TLayoutStore* m_store = nullptr;
    qreal m_width = 0;
    TParagraphFormat m_format;
    TCharFormat m_markFormat;
    qreal m_y = 0;
    qreal m_height = 0;
    qreal m_spaceAfter = 0;
    std::vector<TLine> m_lines;
    std::vector<TTextSegment> m_segments;
    std::vector<TTextChunk> m_chunks;
};

// The font that a character format names, sized in twips (one pixel of the layout is one twip)
// and measured without hinting, so that every device gets the same line breaks.
QFont LayoutFont(const TCharFormat& format);
