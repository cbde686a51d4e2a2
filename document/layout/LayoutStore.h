#pragma once

#include "document/DocumentModel.h"
#include "document/layout/TextLayoutCache.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QTextCharFormat>

#include <memory>
#include <vector>

class TParagraphLayout;
struct TFieldValues;

// Owns what a page layout is made of: the paragraph layouts, which the pages point into, the
// pictures, each decoded once however often it is placed, the character formats, each made once
// however many paragraphs use it, and the shaped text, within a budget.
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
    // Shared by every run of that format: a format's properties take some hundreds of bytes, and
    // every page repeats its header's and footer's.
    QTextCharFormat charFormat(const TCharFormat& format);
    // The paragraphs' shaped text; the paragraph layouts are its owners.
    TTextLayoutCache& textLayouts() { return m_textLayouts; }
    void clear();

private:
    std::vector<std::unique_ptr<TParagraphLayout>> m_paragraphs;
    QHash<QByteArray, QImage> m_images;
    QList<std::pair<TCharFormat, QTextCharFormat>> m_charFormats; // a document has a handful
    TTextLayoutCache m_textLayouts;
};
