#pragma once

#include <QString>

#include <functional>

class QPrinter;
class TDialogs;
struct TDocument;

// The Print and Print Preview commands of the main window. They reach the user only through
// TDialogs and get the document from the composer through the callables they are given, so that
// they neither change the plan nor its modified flag.

// Sets a printer up for the plan document before the print dialog: A4, portrait, the whole
// sheet as painting area (the layout has its own margins).
void PreparePrinter(QPrinter& printer);
// Prints every page of the document, from the first to the last, on the printer as it is set up.
// Throws EKovaError when the printer cannot be started.
void PrintDocument(const TDocument& document, QPrinter& printer);

// Print: the print dialog first; when the user cancels, nothing is built. Otherwise the document
// is built and every page printed on the chosen printer with the settings chosen there. Errors
// are left to the caller's error display.
void PrintCommand(TDialogs& dialogs, QPrinter& printer, const std::function<TDocument()>& build);

// Print Preview: hands a new preview file name to the composer, which writes the PDF there and
// opens it in the user's PDF viewer.
void PrintPreviewCommand(const std::function<void(const QString& fileName)>& buildPdf);

// "EM_" + nine random characters + ".pdf" in the folder; while a file of that name exists, new
// characters are drawn, so that an earlier preview, perhaps still open in a viewer, is never
// overwritten.
QString NewPreviewFileName(const QString& folder, const std::function<QString()>& randomName);
QString NewPreviewFileName(); // in the temp folder, with RandomName(9)
