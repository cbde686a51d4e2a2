#include "document/PrintCommands.h"

#include "app/Dialogs.h"
#include "app/Folders.h"
#include "app/KovaError.h"
#include "app/MakerInfo.h"
#include "document/Document.h"
#include "document/DocumentRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {

constexpr int PreviewNameLength = 9;

} // namespace

void PrintPlan(const TKova& plan, TDialogs& dialogs, QPrinter& printer)
{
    PreparePrinter(printer);
    if (!dialogs.choosePrinter(printer))
        return;
    TfrmDocument composer(plan, dialogs);
    composer.BuildDocument(QString(), QString());
    PrintDocument(composer.document(), printer);
}

void PrintPreviewPlan(const TKova& plan, TDialogs& dialogs, QObject* context)
{
    TfrmDocument composer(plan, dialogs);
    composer.pdfExportDocument.launch = [&dialogs, context](const QString& fileName) {
        OpenDocumentWithShell(fileName, context, [&dialogs, fileName] {
            dialogs.tell(QString::fromUtf8(MakerInfo::MessageCaption),
                         PreviewNotOpenedMessage(fileName), TDialogs::Icon::Information);
        });
    };
    composer.BuildDocument(QStringLiteral("PDF"), NewPreviewFileName());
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
    if (!renderer.paintAll(printer))
        throw EKovaError(QStringLiteral("The printer could not be started"));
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
