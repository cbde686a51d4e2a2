#include "document/Export.h"

#include "common/Captions.h"
#include "common/Dialogs.h"
#include "common/FileNames.h"
#include "document/DocumentFile.h"
#include "plan/KovaClass.h"
#include "settings/Settings.h"

#include <QDir>

void ExportPlan(const TKova& plan, const QString& planFile, TDialogs& dialogs)
{
    TFileDialogRequest request;
    request.title = QStringLiteral("Export Marketing Plan As...");
    request.filter = QStringLiteral("Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("rtf");
    request.initialFolder = PlansFolderForDialogs();
    request.proposedName = plan.ProposedFileName();
    request.promptOverwrite = true;
    const QString fileName = dialogs.saveFileName(request);
    if (fileName.isEmpty() || RefuseOutputOverPlan(fileName, planFile, dialogs))
        return;
    WritePlanDocument(plan, TOutputKind::Rtf, fileName, dialogs);
}

bool RefuseOutputOverPlan(const QString& output, const QString& planFile, TDialogs& dialogs)
{
    if (planFile.isEmpty() || !IsSameFile(output, planFile))
        return false;
    dialogs.tell(MessageCaption(),
                 QStringLiteral("The marketing plan document cannot be written over the plan it "
                                "is made from:\n%1\n\nPlease choose another file name.")
                     .arg(QDir::toNativeSeparators(output)),
                 TDialogs::TIcon::Error);
    return true;
}
