#pragma once

#include "document/DocumentModel.h"

#include <QByteArray>
#include <QString>

// Writes a TDocument as RTF that word processors open faithfully: page setup, page header and
// footer, paragraphs with their formatting, tables with borders, shading, padding and preferred
// widths, each table kept on one page where it fits (\trkeep rows, \keepn paragraphs), the fields
// PAGE, NUMPAGES and MERGEFIELD, and pictures as \pngblip or \jpegblip at the size our layout
// shows them (WithPicturesAsPlaced).
// The text is plain 7-bit RTF: line breaks as \line, tabs as \tab, \ { } escaped and every other
// character beyond ASCII as \uN followed, for readers that do not know Unicode, by the character
// in code page 1252 as \'hh (\'3f, a question mark, where the code page has none).
class TRtfWriter
{
public:
    static QByteArray Write(const TDocument& document);
};

// Writes the document as an RTF file, atomically. A file that cannot be created or written whole is
// thrown as ThrowUnlessWritten says.
void WriteRtfFile(const TDocument& document, const QString& fileName);
