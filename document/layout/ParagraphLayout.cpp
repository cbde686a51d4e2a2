#include "document/layout/ParagraphLayout.h"

#include "document/layout/LayoutStore.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Word processors put a tab stop every half inch unless the paragraph sets its own.
constexpr qreal DefaultTabStop = 720;
// A picture without a size on the page is shown at 96 pixels per inch.
constexpr int TwipsPerPixel = 15;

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

// The text a run shows: a page field its number, a line break the separator QTextLayout breaks at.
QString RunText(const TRun& run, const TFieldValues& fields)
{
    if (run.field.kind == TField::Kind::Page && fields.page > 0)
        return QString::number(fields.page);
    if (run.field.kind == TField::Kind::NumPages && fields.pageCount > 0)
        return QString::number(fields.pageCount);
    QString text = run.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

QTextCharFormat CharFormat(const TCharFormat& format)
{
    QTextCharFormat result;
    result.setFont(LayoutFont(format));
    result.setForeground(format.color.isValid() ? format.color : QColor(Qt::black));
    return result;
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

struct TParagraphLayout::TTextSegment
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
};

TParagraphLayout::TParagraphLayout(const TParagraph& paragraph, qreal width,
                                   const TFieldValues& fields, TLayoutStore& store)
    : m_width(width), m_format(paragraph.format), m_y(paragraph.format.spaceBefore)
{
    TTextSegment segment;
    QList<TPicture> pictures;
    const auto flushText = [&] {
        if (!segment.text.isEmpty())
            layoutText(segment, paragraph);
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
            {int(segment.text.size()), int(text.size()), CharFormat(run.format)});
        segment.text += text;
    }
    flushText();
    flushPictures();
    if (m_lines.empty())
        layoutText({}, paragraph); // an empty paragraph is one line in its mark's font
    fitLastLineToMark(paragraph.markFormat);
    m_spaceAfter = paragraph.format.spaceAfter;
    m_height = m_y + m_spaceAfter;
}

TParagraphLayout::~TParagraphLayout() = default;

void TParagraphLayout::layoutText(const TTextSegment& segment, const TParagraph& paragraph)
{
    auto layout = std::make_unique<QTextLayout>(segment.text, LayoutFont(paragraph.markFormat));
    QTextOption option(QtAlignment(m_format.alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    option.setTabStopDistance(DefaultTabStop);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->setFormats(segment.formats);
    // Painting a line of a layout whose shaping was dropped would shape the whole paragraph again.
    layout->setCacheEnabled(true);

    const int layoutIndex = int(m_textLayouts.size());
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const qreal indent = m_format.leftIndent + (m_lines.empty() ? m_format.firstLineIndent : 0);
        line.setLineWidth(std::max<qreal>(1, m_width - indent - m_format.rightIndent));
        line.setPosition(QPointF(indent, m_y));
        TLine placed;
        placed.height = line.ascent() + line.descent() + line.leading();
        placed.ascent = line.ascent();
        placed.textLayout = layoutIndex;
        placed.textLine = line.lineNumber();
        addLine(placed);
    }
    layout->endLayout();
    m_textLayouts.push_back(std::move(layout));
}

void TParagraphLayout::layoutPictures(const QList<TPicture>& pictures, TLayoutStore& store)
{
    const qreal room = std::max<qreal>(1, m_width - m_format.leftIndent - m_format.rightIndent);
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
        qreal width =
            picture.widthTwips > 0 ? picture.widthTwips : picture.widthPixels * TwipsPerPixel;
        qreal height =
            picture.heightTwips > 0 ? picture.heightTwips : picture.heightPixels * TwipsPerPixel;
        if (width <= 0 || height <= 0)
            continue;
        if (width > room) { // a picture wider than its column is scaled down to fit
            height *= room / width;
            width = room;
        }
        if (rowWidth + width > room)
            flushRow();
        row.append({QRectF(rowWidth, 0, width, height), store.image(picture)});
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
void TParagraphLayout::fitLastLineToMark(const TCharFormat& markFormat)
{
    const QFontMetricsF metrics(LayoutFont(markFormat));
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
    if (line.textLayout < 0)
        return {};
    const QTextLayout& layout = *m_textLayouts[size_t(line.textLayout)];
    const QTextLine textLine = layout.lineAt(line.textLine);
    QString text = layout.text().mid(textLine.textStart(), textLine.textLength());
    text.remove(QChar::LineSeparator);
    return text;
}

void TParagraphLayout::paintLine(QPainter& painter, int index, const QPointF& origin) const
{
    const TLine& line = m_lines[size_t(index)];
    if (line.textLayout < 0)
        return;
    const QTextLine textLine = m_textLayouts[size_t(line.textLayout)]->lineAt(line.textLine);
    // QTextLine::draw adds the line's own position and puts the baseline at its ascent.
    textLine.draw(&painter,
                  origin + QPointF(0, line.top + line.ascent - textLine.ascent() - textLine.y()));
}
