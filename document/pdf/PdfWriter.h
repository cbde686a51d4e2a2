#pragma once

#include "document/DocumentInfo.h"

#include <QString>

class TDocumentRenderer;
struct TDocument;

// Writes the document as a PDF file: Flate-compressed, not encrypted, without thumbnails
// or outlines, fonts embedded as subsets, pictures stored without loss, the paper size exact,
// and the document information Title and Author from info and Producer "Vantrel". The file is
// replaced as a whole or not at all. A file that cannot be created or written whole is thrown as
// ThrowUnlessWritten (WriteFailure.h) says, any other failure as another EKovaError.
void WritePdfFile(const TDocument& document, const QString& fileName, const TDocumentInfo& info);
// The same for a document laid out already.
void WritePdfFile(const TDocumentRenderer& renderer, const QString& fileName,
                  const TDocumentInfo& info);
