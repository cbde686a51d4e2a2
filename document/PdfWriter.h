#pragma once

#include <QString>

class TDocumentRenderer;
struct TDocument;

// Writes a laid-out document as a PDF file: Flate-compressed, not encrypted, without thumbnails
// or outlines, fonts embedded as subsets, pictures stored without loss, the paper size exact,
// and the document information Title and Author as given and Producer "Vantrel". The file is
// replaced as a whole or not at all. Throws EKovaError "Cannot create file " + fileName when the
// file cannot be written (a missing folder, a read-only file), or another EKovaError on failure.
void WritePdf(const TDocumentRenderer& renderer, const QString& fileName, const QString& title,
              const QString& author);
void WritePdf(const TDocument& document, const QString& fileName, const QString& title,
              const QString& author);
