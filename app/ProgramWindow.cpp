#include "app/ProgramWindow.h"

#include "app/CommandLine.h"
#include "app/ProgramCommands.h"
#include "app/window/Main.h"
#include "app/window/QtDialogs.h"
#include "settings/update/UpdateChecker.h"

#include <QApplication>

#include <cstdio>

int RunProgramWindow(const QStringList& arguments)
{
    // The application title "Tarvenor (KOVA)" captions the standard error display. It is not made
    // Qt's display name, which would be appended to the main window's caption.
    QApplication::setApplicationName(QStringLiteral("KOVA"));

    TQtDialogs dialogs;
    TUpdateChecker updateChecker(dialogs);
    TfrmMain window(dialogs, ProgramCommands(updateChecker));
    dialogs.setParent(&window);
    ConnectUpdateChecker(updateChecker, window);
    const TPlanArgument planArgument = PlanFromArguments(arguments);
    for (const QString& note : planArgument.notes)
        std::fprintf(stderr, "%s\n", qPrintable(note));
    window.openAfterStart(planArgument.plan);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
