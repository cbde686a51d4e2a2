#include "document/PrintCommands.h"

#include "app/Dialogs.h"
#include "app/Folders.h"
#include "app/KovaError.h"
#include "document/DocumentRenderer.h"

#include <QFileInfo>
#include <QPrinter>

namespace {

constexpr int PreviewNameLength = 9;

} // namespace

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
    if (!renderer.paintAll(printer))
        throw EKovaError(QStringLiteral("The printer could not be started"));
}

void PrintCommand(TDialogs& dialogs, QPrinter& printer, const std::function<TDocument()>& build)
{
    PreparePrinter(printer);
    if (!dialogs.choosePrinter(printer))
        return;
    PrintDocument(build(), printer);
}

void PrintPreviewCommand(const std::function<void(const QString& fileName)>& buildPdf)
{
    buildPdf(NewPreviewFileName());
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
