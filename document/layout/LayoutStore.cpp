#include "document/layout/LayoutStore.h"

#include "document/layout/ParagraphLayout.h"

namespace {

// Some hundreds of pages of text, shaped: about twenty megabytes.
constexpr qsizetype TextLayoutBudget = 1 << 19;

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
    const char* format = picture.format == TPicture::Format::Jpeg ? "JPEG" : "PNG";
    QImage image = QImage::fromData(picture.data, format);
    if (image.isNull())
        image = QImage::fromData(picture.data); // the data may not be what its format says
    m_images.insert(picture.data, image);
    return image;
}

void TLayoutStore::clear()
{
    m_textLayouts.clear(); // before the paragraphs that own its layouts go
    m_paragraphs.clear();
    m_images.clear();
}
