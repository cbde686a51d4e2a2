#pragma once

#include "document/DocumentInfo.h"
#include "document/DocumentModel.h"

#include <QByteArray>
#include <QString>

// Writes a TDocument as a Word document (Office Open XML, .docx) that word processors open without
// repairing it: the package's content types and relationships, the body, the page header and
// footer as parts of their own, page size and margins, paragraphs with their formatting, tables
// with the column widths, borders, shading and padding that our pages show, the fields PAGE and
// NUMPAGES, pictures at the size our pages give them, and the title and author as the document's
// core properties. Every row of a table is kept whole on a page and with the rows after it, so
// that a step's heading and answer stay together where they fit, as on our pages.
class TDocxWriter
{
public:
    static QByteArray write(const TDocument& document, const TDocumentInfo& info);
};

// Writes the document as a .docx file, atomically, with the errors of ThrowUnlessWritten.
void WriteDocxFile(const TDocument& document, const QString& fileName, const TDocumentInfo& info);
