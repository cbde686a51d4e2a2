#include "document/layout/LayoutStore.h"

#include "document/layout/ParagraphLayout.h"

namespace {

// About forty pages of text, shaped: some ten megabytes. A plan of ordinary length fits whole, so
// it is shaped once; a longer one is shaped again, a piece at a time, as its pages are painted.
constexpr qsizetype TextLayoutBudget = 1 << 17;

} // namespace

TLayoutStore::TLayoutStore() : m_textLayouts(TextLayoutBudget)
{}

TLayoutStore::~TLayoutStore() = default;

const TParagraphLayout& TLayoutStore::paragraph(const TParagraph& paragraph, qreal width,
                                                const TFieldValues& fields)
{
    m_paragraphs.push_back(std::make_unique<TParagraphLayout>(paragraph, width, fields, *this));
    return *m_paragraphs.back();
}

QImage TLayoutStore::image(const TPicture& picture)
{
    const auto found = m_images.constFind(picture.data);
    if (found != m_images.constEnd())
        return *found;
    const char* format = picture.format == TPicture::TFormat::Jpeg ? "JPEG" : "PNG";
    QImage image = QImage::fromData(picture.data, format);
    if (image.isNull())
        image = QImage::fromData(picture.data); // the data may not be what its format says
    m_images.insert(picture.data, image);
    return image;
}

QTextCharFormat TLayoutStore::charFormat(const TCharFormat& format)
{
    for (const auto& [known, made] : std::as_const(m_charFormats))
        if (known == format)
            return made;
    QTextCharFormat made;
    made.setFont(LayoutFont(format));
    made.setForeground(format.color.isValid() ? format.color : QColor(Qt::black));
    m_charFormats.append({format, made});
    return made;
}

void TLayoutStore::clear()
{
    m_textLayouts.clear(); // before the paragraphs that own its layouts go
    m_paragraphs.clear();
    m_images.clear();
    m_charFormats.clear();
}
