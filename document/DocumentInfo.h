#pragma once

#include <QString>

// What a document file tells about itself beside its pages, in the formats that have room for it
// (the Title and Author of a PDF): the plan's name and its author.
struct TDocumentInfo
{
    QString title;
    QString author;
};
