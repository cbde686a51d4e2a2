#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/MakerInfo.h"
#include "app/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (IsCommandLine(argc, argv))
        return RunCommandLine(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KOVA"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(MakerInfo::ApplicationTitle));

    TQtDialogs dialogs;
    TMainCommands commands;
    TfrmMain window(dialogs, commands);
    dialogs.setParent(&window);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
