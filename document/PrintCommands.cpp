/*
 * Carries out Print and Print Preview. PrintPlan shows the dialog before building the document.
 * PrintDocument renders once and paints the page list that PrintedPages derives from
 * PrintRequestOf's reading of the printer. The preview writes a PDF under an unused name from
 * NewPreviewFileName, then hands it to the desktop.
 */
#include "document/PrintCommands.h"

#include "common/Captions.h"
#include "common/Dialogs.h"
#include "common/Folders.h"
#include "common/KovaError.h"
#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/layout/DocumentRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>

namespace {

constexpr int PreviewNameLength = 9;

} // namespace

void PrintPlan(const TKova& plan, TDialogs& dialogs, QPrinter& printer)
{
    PreparePrinter(printer);
    // Only a confirmed dialog leads to building the document, so cancelling costs nothing.
    if (!dialogs.choosePrinter(printer))
        return;
    PrintDocument(TfrmDocument(plan).BuildDocument(), printer);
}

void PrintPreviewPlan(const TKova& plan, TDialogs& dialogs, QObject* context,
                      const std::function<void()>& saveAsPdf)
{
    const QString fileName = NewPreviewFileName();
    // A false answer means the file was not written, and then no viewer is started.
    if (!WritePlanDocument(plan, TOutputKind::Pdf, fileName, dialogs))
        return;
    // The callback may run after this function has returned, so fileName and saveAsPdf are
    // captured by value; dialogs is captured by reference and must still exist then.
    OpenDocumentWithShell(fileName, context, [&dialogs, fileName, saveAsPdf] {
        const int choice = dialogs.choose(
            MessageCaption(), PreviewNotOpenedMessage(fileName), TDialogs::TIcon::Information,
            {QStringLiteral("Save as PDF..."), QStringLiteral("Close")});
        // Index 0 is the first button, "Save as PDF..."; any other answer does nothing.
        if (choice == 0)
            saveAsPdf();
    });
}

QString PreviewNotOpenedMessage(const QString& fileName)
{
    return QStringLiteral("The print preview was written to:\n\n    %1\n\nIt could not be shown, "
                          "since no program for PDF files is set up on this computer. Open the "
                          "file with a PDF viewer to see it.")
        .arg(QDir::toNativeSeparators(fileName));
}

void PreparePrinter(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
}

void PrintDocument(const TDocument& document, QPrinter& printer)
{
    const TDocumentRenderer renderer(document);
    printer.setFullPage(true); // the painter's origin is the paper's corner
    const QList<int> pages = PrintedPages(renderer.pageCount(), PrintRequestOf(printer));
    // A range wholly past the end gives an empty list: pages 5 to 7 of a 3-page plan give first 5
    // and last 3, so no page.
    if (pages.isEmpty())
        throw EKovaError(QStringLiteral("The plan has no page in the range chosen; it has %1 pages")
                             .arg(renderer.pageCount()));
    if (!renderer.paintPages(printer, pages))
        throw EKovaError(QStringLiteral("The printer could not be started"));
}

TPrintRequest PrintRequestOf(const QPrinter& printer)
{
    TPrintRequest request;
    // Without a page range, fromPage and toPage stay 0 and the whole document is printed.
    if (printer.printRange() == QPrinter::PageRange) {
        request.fromPage = printer.fromPage();
        request.toPage = printer.toPage();
    }
    request.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    // A printer that makes the copies itself is sent each page once.
    request.copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    request.collate = printer.collateCopies();
    return request;
}

QList<int> PrintedPages(int pageCount, const TPrintRequest& request)
{
    const int first = std::max(request.fromPage, 1);
    const int last = request.toPage > 0 ? std::min(request.toPage, pageCount) : pageCount;
    QList<int> range;
    // Indices are 0-based: pages 2 to 9 of a 4-page document give 1, 2, 3.
    for (int page = first; page <= last; ++page)
        range << page - 1;
    if (request.lastPageFirst)
        std::reverse(range.begin(), range.end());
    QList<int> pages;
    // Collated, the whole range repeats per copy, so 0,1 with 2 copies gives 0,1,0,1; uncollated,
    // each page repeats in place, giving 0,0,1,1.
    if (request.collate) {
        for (int copy = 0; copy < request.copies; ++copy)
            pages << range;
    } else {
        for (int page : range)
            pages << QList<int>(request.copies, page);
    }
    return pages;
}

QString NewPreviewFileName(const QString& folder, const std::function<QString()>& randomName)
{
    QString name;
    do
        name = folder + QStringLiteral("/EM_") + randomName() + QStringLiteral(".pdf");
    while (QFileInfo::exists(name));
    return name;
}

QString NewPreviewFileName()
{
    return NewPreviewFileName(TempFolder(), [] { return RandomName(PreviewNameLength); });
}
