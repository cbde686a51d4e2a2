#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/MakerInfo.h"
#include "app/QtDialogs.h"
#include "document/PrintCommands.h"

#include <QApplication>
#include <QPrinter>

int main(int argc, char* argv[])
{
    if (IsCommandLine(argc, argv))
        return RunCommandLine(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KOVA"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(MakerInfo::ApplicationTitle));

    TQtDialogs dialogs;
    TMainCommands commands;
    commands.printPlan = [](TfrmMain& window) {
        QPrinter printer(QPrinter::HighResolution);
        PrintPlan(window.CurrentPlan(), window.Dialogs(), printer);
    };
    commands.printPreview = [](TfrmMain& window) {
        PrintPreviewPlan(window.CurrentPlan(), window.Dialogs());
    };
    TfrmMain window(dialogs, commands);
    dialogs.setParent(&window);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
