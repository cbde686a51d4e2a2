#pragma once

#include "document/DocumentModel.h"
#include "document/layout/TextLayoutCache.h"

#include <QHash>
#include <QImage>

#include <memory>
#include <vector>

class TParagraphLayout;
struct TFieldValues;

// Owns what a page layout is made of: the paragraph layouts, which the pages point into, the
// pictures, each decoded once however often it is placed, and the shaped text, within a budget.
class TLayoutStore
{
public:
    TLayoutStore();
    ~TLayoutStore();
    TLayoutStore(const TLayoutStore&) = delete;
    TLayoutStore& operator=(const TLayoutStore&) = delete;

    const TParagraphLayout& paragraph(const TParagraph& paragraph, qreal width,
                                      const TFieldValues& fields);
    // The decoded picture; a null image when its data cannot be read.
    QImage image(const TPicture& picture);
    // The paragraphs' shaped text; the paragraph layouts are its owners.
    TTextLayoutCache& textLayouts() { return m_textLayouts; }
    void clear();

private:
    std::vector<std::unique_ptr<TParagraphLayout>> m_paragraphs;
    QHash<QByteArray, QImage> m_images;
    TTextLayoutCache m_textLayouts;
};
