#include "document/Export.h"

#include "app/common/Dialogs.h"
#include "document/Document.h"
#include "plan/KovaClass.h"
#include "settings/Settings.h"

void ExportPlan(const TKova& plan, TDialogs& dialogs)
{
    TFileDialogRequest request;
    request.title = QStringLiteral("Export Marketing Plan As...");
    request.filter = QStringLiteral("Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("rtf");
    request.initialFolder = MyPlansFolder;
    request.proposedName = plan.ProposedFileName();
    request.promptOverwrite = true;
    const QString fileName = dialogs.saveFileName(request);
    if (fileName.isEmpty())
        return;
    TfrmDocument(plan, dialogs).BuildDocument(QStringLiteral("RTF"), fileName);
}
