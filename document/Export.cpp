/*
 * Implements the Export and Save as PDF commands. Each fills a TFileDialogRequest and asks
 * dialogs.saveFile. ChosenOutput clears a chosen name that is the plan's own file. Written then
 * composes and writes the document through WritePlanDocument, which reports write failures itself.
 * TellWhereTheDocumentWent offers to open the written file or its folder, and tells the user later
 * if the desktop cannot.
 */
#include "document/Export.h"

#include "common/Captions.h"
#include "common/Dialogs.h"
#include "common/FileNames.h"
#include "common/Folders.h"
#include "document/DocumentFile.h"
#include "plan/KovaClass.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

// The Export dialog's filters, in their order, and the kind of file written under each. Under
// "All Files" the document stays RTF whatever the name.
struct TExportFilter
{
    const char* filter;
    TOutputKind kind;
};
// The order here must match the dialog's filters, since choice.filter is used as an index into
// this array.
constexpr TExportFilter ExportFilters[] = {
    {"Rich Text Format (*.rtf)|*.rtf", TOutputKind::Rtf},
    {"Word Document (*.docx)|*.docx", TOutputKind::Docx},
    {"OpenDocument Text (*.odt)|*.odt", TOutputKind::Odt},
    {"All Files (*.*)|*.*", TOutputKind::Rtf},
};

// The choice of the dialog asked; no file when the user cancelled or chose the plan itself.
TSaveChoice ChosenOutput(const TFileDialogRequest& request, const QString& planFile,
                         TDialogs& dialogs)
{
    TSaveChoice choice = dialogs.saveFile(request);
    // A cleared name flows on as "no file", so Written writes nothing.
    if (!choice.fileName.isEmpty() && RefuseOutputOverPlan(choice.fileName, planFile, dialogs))
        choice.fileName.clear();
    return choice;
}

QString Written(const TKova& plan, TOutputKind kind, const QString& fileName, TDialogs& dialogs)
{
    // An empty name means the user cancelled or was refused. A write that failed has already been
    // reported, so only the empty result is left to return.
    if (fileName.isEmpty() || !WritePlanDocument(plan, kind, fileName, dialogs))
        return {};
    return fileName;
}

QString NotOpenedMessage(const QString& fileName)
{
    return QStringLiteral("The marketing plan was saved as:\n\n    %1\n\nIt could not be opened, "
                          "since no program for this kind of file is set up on this computer.")
        .arg(QDir::toNativeSeparators(fileName));
}

QString FolderNotShownMessage(const QString& folder)
{
    return QStringLiteral("The folder\n\n    %1\n\ncould not be shown, since no program for "
                          "folders is set up on this computer.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace

QString ExportPlan(const TKova& plan, const QString& planFile, TDialogs& dialogs)
{
    QStringList filters;
    for (const TExportFilter& filter : ExportFilters)
        filters << QLatin1String(filter.filter);
    TFileDialogRequest request;
    request.title = QStringLiteral("Export Marketing Plan As...");
    // Each entry is a "description|pattern" pair, so joining them with '|' gives the whole filter
    // as one string.
    request.filter = filters.join(u'|');
    request.defaultExtension = QStringLiteral("rtf");
    request.initialFolder = PlansFolderForDialogs();
    request.proposedName = plan.ProposedFileName();
    request.promptOverwrite = true;
    const TSaveChoice choice = ChosenOutput(request, planFile, dialogs);
    const qsizetype last = std::size(ExportFilters) - 1;
    // The index is clamped to the array, so an out-of-range value still picks a kind. For example,
    // -1 becomes 0 (RTF) and 7 becomes 3 ("All Files", also RTF).
    const TOutputKind kind = ExportFilters[std::clamp<qsizetype>(choice.filter, 0, last)].kind;
    return Written(plan, kind, choice.fileName, dialogs);
}

QString SavePlanAsPdf(const TKova& plan, const QString& planFile, const QString& folder,
                      TDialogs& dialogs)
{
    TFileDialogRequest request;
    request.title = QStringLiteral("Save Marketing Plan as PDF");
    request.filter = QStringLiteral("PDF Document (*.pdf)|*.pdf");
    request.defaultExtension = QStringLiteral("pdf");
    request.initialFolder = folder;
    request.proposedName = plan.ProposedFileName() + QStringLiteral(".pdf");
    request.promptOverwrite = true;
    return Written(plan, TOutputKind::Pdf, ChosenOutput(request, planFile, dialogs).fileName,
                   dialogs);
}

void TellWhereTheDocumentWent(const QString& fileName, TDialogs& dialogs, QObject* context)
{
    // The values 0, 1 and 2 follow the order of the buttons passed to choose below. Close, or any
    // other value, does nothing.
    enum TChoice
    {
        Open,
        ShowInFolder,
        Close
    };
    const int choice = dialogs.choose(
        MessageCaption(),
        QStringLiteral("Your marketing plan was saved as:\n\n    %1")
            .arg(QDir::toNativeSeparators(fileName)),
        TDialogs::TIcon::Information,
        {QStringLiteral("Open"), QStringLiteral("Show in Folder"), QStringLiteral("Close")});
    // The callbacks can run later, so they capture a pointer to dialogs; dialogs must stay alive
    // while context does.
    TDialogs* const asked = &dialogs;
    if (choice == Open) {
        OpenDocumentWithShell(fileName, context, [asked, fileName] {
            asked->tell(MessageCaption(), NotOpenedMessage(fileName), TDialogs::TIcon::Information);
        });
    } else if (choice == ShowInFolder) {
        // absolutePath of the file is the folder that holds it.
        const QString folder = QFileInfo(fileName).absolutePath();
        OpenDocumentWithShell(folder, context, [asked, folder] {
            asked->tell(MessageCaption(), FolderNotShownMessage(folder),
                        TDialogs::TIcon::Information);
        });
    }
}

bool RefuseOutputOverPlan(const QString& output, const QString& planFile, TDialogs& dialogs)
{
    // A plan never saved has no file to protect, so nothing is refused.
    if (planFile.isEmpty() || !IsSameFile(output, planFile))
        return false;
    dialogs.tell(MessageCaption(),
                 QStringLiteral("The marketing plan document cannot be written over the plan it "
                                "is made from:\n%1\n\nPlease choose another file name.")
                     .arg(QDir::toNativeSeparators(output)),
                 TDialogs::TIcon::Error);
    return true;
}
