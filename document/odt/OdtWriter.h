#pragma once

#include "document/DocumentInfo.h"
#include "document/DocumentModel.h"

#include <QByteArray>
#include <QString>

// Writes a TDocument as an OpenDocument text (ODF 1.2, .odt): the mimetype entry first and stored,
// the manifest, the body, the page header and footer on the page style with its size and margins,
// paragraphs with their formatting, tables with the column widths, borders, shading and padding
// that our pages show, the page number and page count fields, pictures at the size our pages give
// them, and the title and author as the document's metadata. Every row of a table is kept whole on
// a page and the table together, so that a step's heading and answer stay together where they
// fit, as on our pages.
class TOdtWriter
{
public:
    static QByteArray write(const TDocument& document, const TDocumentInfo& info);
};

// Writes the document as an .odt file, atomically, with the errors of ThrowUnlessWritten.
void WriteOdtFile(const TDocument& document, const QString& fileName, const TDocumentInfo& info);
