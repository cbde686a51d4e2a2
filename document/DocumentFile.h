#pragma once

#include "document/DocumentInfo.h"
#include "document/OutputKind.h"

#include <QString>

class EKovaError;
class TDialogs;
class TKova;
struct TDocument;

// Writes the document as a file of the kind, with that kind's writer (WriteRtfFile,
// WritePdfFile, WriteDocxFile, WriteOdtFile). A file that cannot be written is reported to the user
// (ReportWriteFailure) and gives false; the writers leave it as it was. Nothing is opened: showing
// the file is the caller's.
bool WriteDocumentFile(const TDocument& document, const TDocumentInfo& info, TOutputKind kind,
                       const QString& fileName, TDialogs& dialogs);

// The plan document, composed with the document settings as the settings file holds them now,
// written as above with the plan's name and author as its information. A document that cannot be
// composed (a template that cannot be read) is thrown as EKovaError.
bool WritePlanDocument(const TKova& plan, TOutputKind kind, const QString& fileName,
                       TDialogs& dialogs);

// Tells the user that writing the document file failed: a file that could not be created with
// the program's own message followed by the error's (the file and the system's reason), any
// other failure with the error's message.
void ReportWriteFailure(const EKovaError& error, TDialogs& dialogs);
