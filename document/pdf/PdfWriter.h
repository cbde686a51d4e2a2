#pragma once

#include "common/Folders.h"

#include <QString>

#include <functional>

class TDocumentRenderer;
struct TDocument;

// Writes a laid-out document as a PDF file: Flate-compressed, not encrypted, without thumbnails
// or outlines, fonts embedded as subsets, pictures stored without loss, the paper size exact,
// and the document information Title and Author as given and Producer "Vantrel". The file is
// replaced as a whole or not at all. Throws EKovaError "Cannot create file " + fileName + ": "
// and the system's reason, of kind CannotCreateFile, when the file cannot be written (a missing
// folder, a read-only file), or another EKovaError on failure.
void WritePdf(const TDocumentRenderer& renderer, const QString& fileName, const QString& title,
              const QString& author);
void WritePdf(const TDocument& document, const QString& fileName, const QString& title,
              const QString& author);

// The composer's PDF writer, set up as the plan document needs it: the file, the document
// information and how the finished file is opened in the user's PDF viewer.
struct TPdfExport
{
    QString fileName;
    QString title;  // the plan's name
    QString author; // the plan's author
    // Opens the finished file, without waiting: by default the desktop's opener; empty opens
    // nothing.
    std::function<void(const QString& fileName)> launch = OpenWithShell;

    // Writes every page of the document, then opens the file. Throws as WritePdf does; a file
    // that was not written is not opened.
    void write(const TDocument& document) const;
};
