#pragma once

#include <QList>
#include <QString>

#include <functional>

class QObject;
class QPrinter;
class TDialogs;
class TKova;
struct TDocument;

// The Print and Print Preview commands of the main window (mniPrintClick, mniPrintPreviewClick).
// Each builds a fresh plan document with a composer of its own; neither changes the plan nor its
// modified flag, and they reach the user only through TDialogs.

// Print: the print dialog first, on a printer set up for A4; when the user cancels, nothing is
// built. Otherwise every page of the plan document is printed on the chosen printer with the
// settings chosen there. Errors (EKovaError) are left to the caller's standard error display.
void PrintPlan(const TKova& plan, TDialogs& dialogs, QPrinter& printer);

// Print Preview: the plan document written as a new PDF file in the temp folder and opened in the
// user's PDF viewer, not waited for. A file that cannot be written is reported (WriteDocumentFile)
// and nothing is opened. When the desktop cannot open the file, the user is told where the
// preview was written, later, while context lives, and offered "Save as PDF..." (saveAsPdf), since
// the preview goes with the temp folder when KOVA closes.
void PrintPreviewPlan(const TKova& plan, TDialogs& dialogs, QObject* context,
                      const std::function<void()>& saveAsPdf);
// The message for a preview written to fileName that the desktop could not open.
QString PreviewNotOpenedMessage(const QString& fileName);

// Sets a printer up for the plan document: A4, portrait, the whole sheet as painting area (the
// layout has its own margins).
void PreparePrinter(QPrinter& printer);
// Prints the document on the printer as it is set up: the pages of the range chosen in the print
// dialog (all when none), in the page order chosen there, as many copies as chosen. Throws
// EKovaError when the printer cannot be started.
void PrintDocument(const TDocument& document, QPrinter& printer);

// What the printer settings ask for: which of the document's pages (counted from 0) are painted,
// in order. Only the copies that the printer does not make itself are painted, collated or not
// as chosen. A range outside the document is cut to it.
struct TPrintRequest
{
    int fromPage = 0; // 1-based; 0 = from the first page
    int toPage = 0;   // 1-based; 0 = to the last page
    bool lastPageFirst = false;
    int copies = 1; // to paint
    bool collate = true;
};
TPrintRequest PrintRequestOf(const QPrinter& printer);
QList<int> PrintedPages(int pageCount, const TPrintRequest& request);

// "EM_" + nine random characters + ".pdf" in the folder; while a file of that name exists, new
// characters are drawn, so that an earlier preview, perhaps still open in a viewer, is never
// overwritten.
QString NewPreviewFileName(const QString& folder, const std::function<QString()>& randomName);
QString NewPreviewFileName(); // in the temp folder, with RandomName(9)
