#include "document/layout/ParagraphLayout.h"

#include "document/layout/LayoutStore.h"
#include "document/layout/Placement.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Word processors put a tab stop every half inch unless the paragraph sets its own.
constexpr qreal DefaultTabStop = 720;
// Text is laid out in pieces of at most this many characters (some pages' worth), so that the
// glyphs of a long paragraph are never all in memory at once.
constexpr qsizetype MaximumChunk = 32768;
// A piece cut within a line of text gives up its last lines, which the cut may have changed: the
// next piece lays them out again from the start of the first of them.
constexpr int LinesGivenUp = 2;

Qt::Alignment QtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::Center:
        return Qt::AlignHCenter;
    case TAlignment::Right:
        return Qt::AlignRight;
    case TAlignment::Justify:
        return Qt::AlignJustify;
    case TAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The text a run shows: a page field its number, a line break as '\n'. The run's own text is
// shared, not copied, when it holds no carriage return.
QString RunText(const TRun& run, const TFieldValues& fields)
{
    if (run.field.kind == TField::TKind::Page && fields.page > 0)
        return QString::number(fields.page);
    if (run.field.kind == TField::TKind::NumPages && fields.pageCount > 0)
        return QString::number(fields.pageCount);
    QString text = run.text;
    if (text.contains(u'\r')) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

// Where the piece of text from start ends: at the text's end when that is near, else after the
// last line break within reach (which ends a line in any case), else where the reach ends.
qsizetype ChunkEnd(const QString& text, qsizetype start)
{
    if (text.size() - start <= MaximumChunk)
        return text.size();
    const qsizetype lineBreak = text.lastIndexOf(u'\n', start + MaximumChunk - 1);
    return lineBreak >= start ? lineBreak + 1 : start + MaximumChunk;
}

// The lines of a piece's layout that stand as they would in the whole text: all in the text's
// last piece; up to the line break that ends a piece (QTextLayout adds an empty line after a
// final separator, which the next piece starts instead); all but the last few in a piece cut
// within a line.
int KeptLines(const QTextLayout& layout, bool lastPiece)
{
    const int count = layout.lineCount();
    if (lastPiece)
        return count;
    const QString& text = layout.text();
    if (text.endsWith(QChar::LineSeparator)) {
        int kept = count;
        while (kept > 1 && layout.lineAt(kept - 1).textStart() >= text.size())
            --kept;
        return kept;
    }
    return std::max(1, count - LinesGivenUp);
}

QList<QTextLayout::FormatRange> ClippedFormats(const QList<QTextLayout::FormatRange>& formats,
                                               qsizetype start, qsizetype length)
{
    QList<QTextLayout::FormatRange> clipped;
    for (const QTextLayout::FormatRange& range : formats) {
        const qsizetype from = std::max<qsizetype>(range.start, start);
        const qsizetype to = std::min<qsizetype>(range.start + range.length, start + length);
        if (from < to)
            clipped.append({int(from - start), int(to - from), range.format});
    }
    return clipped;
}

} // namespace

QFont LayoutFont(const TCharFormat& format)
{
    QFont font;
    font.setFamilies({format.fontFamily.isEmpty() ? QStringLiteral("Arial") : format.fontFamily});
    font.setPixelSize(std::max(1, format.halfPoints) * 10); // 1 pt = 20 twips
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TParagraphLayout::TParagraphLayout(const TParagraph& paragraph, qreal width,
                                   const TFieldValues& fields, TLayoutStore& store)
    : m_store(&store), m_width(width), m_format(paragraph.format),
      m_markFormat(paragraph.markFormat), m_y(paragraph.format.spaceBefore)
{
    TTextSegment segment;
    QList<TPicture> pictures;
    const auto flushText = [&] {
        if (!segment.text.isEmpty())
            layoutText(std::move(segment));
        segment = {};
    };
    const auto flushPictures = [&] {
        if (!pictures.isEmpty())
            layoutPictures(pictures, store);
        pictures.clear();
    };
    for (const TRun& run : paragraph.runs) {
        if (run.picture) {
            flushText();
            pictures.append(*run.picture);
            continue;
        }
        const QString text = RunText(run, fields);
        if (text.isEmpty())
            continue;
        flushPictures();
        segment.formats.append(
            {int(segment.text.size()), int(text.size()), store.charFormat(run.format)});
        if (segment.text.isEmpty())
            segment.text = text; // shared: a long answer is not copied
        else
            segment.text += text;
    }
    flushText();
    flushPictures();
    if (m_lines.empty())
        layoutText({}); // an empty paragraph is one line in its mark's font
    fitLastLineToMark();
    m_spaceAfter = paragraph.format.spaceAfter;
    m_height = m_y + m_spaceAfter;
}

TParagraphLayout::~TParagraphLayout() = default;

void TParagraphLayout::layoutText(TTextSegment segment)
{
    m_segments.push_back(std::move(segment));
    const QString& text = m_segments.back().text;
    qsizetype start = 0;
    do {
        TTextChunk chunk;
        chunk.segment = int(m_segments.size() - 1);
        chunk.start = start;
        chunk.length = ChunkEnd(text, start) - start;
        chunk.startsParagraph = m_lines.empty();
        std::unique_ptr<QTextLayout> layout = layoutChunk(chunk);
        const int kept = KeptLines(*layout, start + chunk.length == text.size());
        for (int i = 0; i < kept; ++i) {
            const QTextLine line = layout->lineAt(i);
            TLine placed;
            placed.height = line.ascent() + line.descent() + line.leading();
            placed.ascent = line.ascent();
            placed.chunk = int(m_chunks.size());
            placed.textLine = i;
            placed.textStart = line.textStart();
            placed.textLength = line.textLength();
            addLine(placed);
        }
        start += kept < layout->lineCount() ? layout->lineAt(kept).textStart() : chunk.length;
        m_store->textLayouts().put({this, int(m_chunks.size())}, std::move(layout));
        m_chunks.push_back(chunk);
    } while (start < text.size());
}

std::unique_ptr<QTextLayout> TParagraphLayout::layoutChunk(const TTextChunk& chunk) const
{
    const TTextSegment& segment = m_segments[size_t(chunk.segment)];
    QString text = segment.text.mid(chunk.start, chunk.length);
    text.replace(u'\n', QChar::LineSeparator); // where QTextLayout breaks a line
    auto layout = std::make_unique<QTextLayout>(text, LayoutFont(m_markFormat));
    QTextOption option(QtAlignment(m_format.alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    option.setTabStopDistance(DefaultTabStop);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->setFormats(ClippedFormats(segment.formats, chunk.start, chunk.length));
    // Painting a line of a layout whose shaping was dropped would shape the whole piece again.
    layout->setCacheEnabled(true);

    // The piece's own positions start at 0: those of a long paragraph would overflow the fixed
    // point numbers that QTextLayout keeps them in. Painting takes the line's place from m_lines.
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const bool first = chunk.startsParagraph && line.lineNumber() == 0;
        const qreal indent = m_format.leftIndent + (first ? m_format.firstLineIndent : 0);
        line.setLineWidth(std::max<qreal>(1, m_width - indent - m_format.rightIndent));
        line.setPosition(QPointF(indent, y));
        y += line.ascent() + line.descent() + line.leading();
    }
    layout->endLayout();
    return layout;
}

const QTextLayout& TParagraphLayout::chunkLayout(int chunk) const
{
    return m_store->textLayouts().get(
        {this, chunk}, [this, chunk] { return layoutChunk(m_chunks[size_t(chunk)]); });
}

void TParagraphLayout::layoutPictures(const QList<TPicture>& pictures, TLayoutStore& store)
{
    const qreal room = ParagraphTextWidth(m_format, m_width);
    QList<TPictureBox> row;
    qreal rowWidth = 0;
    const auto flushRow = [&] {
        if (row.isEmpty())
            return;
        qreal rowHeight = 0;
        for (const TPictureBox& box : row)
            rowHeight = std::max(rowHeight, box.rect.height());
        const qreal x = lineStart(room, rowWidth);
        for (TPictureBox& box : row) // pictures stand on the baseline
            box.rect.translate(x, m_y + rowHeight - box.rect.height());
        TLine placed;
        placed.height = rowHeight;
        placed.ascent = rowHeight;
        placed.pictures = row;
        addLine(placed);
        row.clear();
        rowWidth = 0;
    };
    for (const TPicture& picture : pictures) {
        const QSizeF size = PlacedPictureSize(picture, room);
        if (size.isEmpty())
            continue;
        const qreal width = size.width();
        const qreal height = size.height();
        if (rowWidth + width > room)
            flushRow();
        const QByteArray jpeg =
            picture.format == TPicture::TFormat::Jpeg ? picture.data : QByteArray();
        row.append({QRectF(rowWidth, 0, width, height), store.image(picture), jpeg});
        rowWidth += width;
    }
    flushRow();
}

void TParagraphLayout::addLine(TLine line)
{
    line.top = m_y;
    m_y += line.height;
    m_lines.push_back(std::move(line));
}

// Word processors let the paragraph mark's font take part in the height of the last line, so an
// empty paragraph, or a picture's line, has the height and descent of the mark's font.
void TParagraphLayout::fitLastLineToMark()
{
    const QFontMetricsF metrics(LayoutFont(m_markFormat));
    TLine& last = m_lines.back();
    const qreal ascent = std::max(last.ascent, metrics.ascent());
    const qreal below = std::max(last.height - last.ascent, metrics.descent() + metrics.leading());
    m_y += ascent + below - last.height;
    last.ascent = ascent;
    last.height = ascent + below;
}

qreal TParagraphLayout::lineStart(qreal lineWidth, qreal contentWidth) const
{
    const qreal free = std::max<qreal>(0, lineWidth - contentWidth);
    switch (m_format.alignment) {
    case TAlignment::Center:
        return m_format.leftIndent + free / 2;
    case TAlignment::Right:
        return m_format.leftIndent + free;
    case TAlignment::Left:
    case TAlignment::Justify:
        break;
    }
    return m_format.leftIndent;
}

bool TParagraphLayout::canBreakBefore(int index) const
{
    return index >= 2 && lineCount() - index >= 2;
}

QString TParagraphLayout::lineText(int index) const
{
    const TLine& line = m_lines[size_t(index)];
    if (!line.hasText())
        return {};
    const TTextChunk& chunk = m_chunks[size_t(line.chunk)];
    QString text =
        m_segments[size_t(chunk.segment)].text.mid(chunk.start + line.textStart, line.textLength);
    text.remove(u'\n');
    text.remove(QChar::LineSeparator);
    return text;
}

void TParagraphLayout::paintLine(QPainter& painter, int index, const QPointF& origin) const
{
    const TLine& line = m_lines[size_t(index)];
    if (!line.hasText())
        return;
    const QTextLine textLine = chunkLayout(line.chunk).lineAt(line.textLine);
    // QTextLine::draw adds the line's own position and puts the baseline at its ascent.
    textLine.draw(&painter,
                  origin + QPointF(0, line.top + line.ascent - textLine.ascent() - textLine.y()));
}
