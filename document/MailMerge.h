#pragma once

#include "document/DocumentModel.h"

#include <QString>

#include <functional>
#include <optional>

// What a merge field is replaced by: a text, or a picture when one is set.
struct TMergeContents
{
    QString text;
    std::optional<TPicture> picture;
};

// Finds every text of the form start + name + end in the body, page header and page footer and
// puts an empty merge field of that name in its place, in the character format of the token's
// first character. The search runs on a paragraph's plain text, so a token split over several
// runs is found; it never reaches across a field or a picture, nor across paragraphs.
void ConvertTokensToFields(TDocument& document, const QString& start, const QString& end);

// Asks supply for each merge field, by its name as written, and replaces the field by the
// picture or the text set, the text in the field's character format. Line breaks in a text (CR LF,
// CR, LF or the line separator U+2028) become line breaks inside the paragraph; a paragraph
// separator (U+2029) ends the paragraph there, the rest of it going on in a new paragraph of the
// same format. An empty text leaves nothing.
using TMergeSupplier = std::function<void(const QString& name, TMergeContents& contents)>;
void MergeFields(TDocument& document, const TMergeSupplier& supply);
