#include "app/ProgramCommands.h"

#include "app/window/BusyCursor.h"
#include "app/window/Main.h"
#include "document/DocumentCheck.h"
#include "document/Export.h"
#include "document/PrintCommands.h"
#include "settings/Settings.h"
#include "settings/Support.h"
#include "settings/dialogs/AboutBox.h"
#include "settings/dialogs/DownloadProgress.h"
#include "settings/dialogs/HelpWindow.h"
#include "settings/dialogs/Preferences.h"
#include "settings/update/SetupProgram.h"
#include "settings/update/UpdateChecker.h"

#include <QFileInfo>
#include <QPrinter>

#include <memory>

namespace {

TMainCommands::TWindowCommand CheckedDocumentCommand(TMainCommands::TWindowCommand command)
{
    return [command = std::move(command)](TfrmMain& window) {
        if (ConfirmEmptySteps(window.CurrentPlan(), window.dialogs()))
            command(window);
    };
}

} // namespace

TMainCommands ProgramCommands(TUpdateChecker& updateChecker)
{
    TMainCommands commands;
    // The document commands look at the plan first: the user may stop at steps still empty.
    commands.exportPlan = CheckedDocumentCommand([](TfrmMain& window) {
        const QString written =
            ExportPlan(window.CurrentPlan(), window.CurrentFileName(), window.dialogs());
        if (!written.isEmpty())
            TellWhereTheDocumentWent(written, window.dialogs(), &window);
    });
    // The next PDF goes where the last one of this run went, else to the plans folder.
    commands.saveAsPdf =
        CheckedDocumentCommand([lastFolder = std::make_shared<QString>()](TfrmMain& window) {
            const QString written = SavePlanAsPdf(
                window.CurrentPlan(), window.CurrentFileName(),
                lastFolder->isEmpty() ? PlansFolderForDialogs() : *lastFolder, window.dialogs());
            if (written.isEmpty())
                return;
            *lastFolder = QFileInfo(written).absolutePath();
            TellWhereTheDocumentWent(written, window.dialogs(), &window);
        });
    commands.printPlan = CheckedDocumentCommand([](TfrmMain& window) {
        QPrinter printer(QPrinter::HighResolution);
        PrintPlan(window.CurrentPlan(), window.dialogs(), printer);
    });
    commands.printPreview = CheckedDocumentCommand([](TfrmMain& window) {
        PrintPreviewPlan(window.CurrentPlan(), window.dialogs(), &window,
                         [&window] { window.mniSaveAsPdfClick(); });
    });
    // A cancelled dialog moves nothing and leaves the spelling choice as it was.
    commands.preferences = [](TfrmMain& window) {
        window.followMovedPlans(ShowPreferences(&window, window.dialogs()));
        window.applySpellingChoice();
    };
    commands.about = [](TfrmMain& window) { ShowAboutBox(&window); };

    commands.userManual = [](TfrmMain&) { OpenUserManual(); };
    commands.helpContents = [](TfrmMain&) { ShowHelpContents(); };
    commands.showHelpTopic = [](int topic) { ShowHelpTopic(topic); };
    commands.technicalSupport = [](TfrmMain&) { OpenTechnicalSupport(); };
    commands.downloadAcrobatReader = [](TfrmMain&) { OpenPdfReaderDownloadPage(); };
    commands.visitWebSite = [](TfrmMain&) { OpenMakerWebSite(); };

    commands.scheduleUpdateCheck = [&updateChecker](TfrmMain&) {
        updateChecker.ScheduleUpdateCheck();
    };
    commands.checkForUpdates = [&updateChecker](TfrmMain&) { updateChecker.checkNow(true); };
    commands.startSetupProgram = [](TfrmMain& window) {
        StartVerifiedSetupProgram(window.dialogs());
    };
    return commands;
}

void ConnectUpdateChecker(TUpdateChecker& updateChecker, TfrmMain& window)
{
    // For as long as the checker lives, so that the hourglass of a check still running when the
    // window goes is taken back with the checker.
    QObject::connect(&updateChecker, &TUpdateChecker::busyChanged, &showBusyCursor);
    new TfrmDownloadProgress(updateChecker, &window);
    QObject::connect(&updateChecker, &TUpdateChecker::closeRequested, &window, [&window] {
        window.InstallUpdateOnClose = true;
        window.close();
    });
    QObject::connect(&window, &TfrmMain::closing, &updateChecker, &TUpdateChecker::cancel);
}
