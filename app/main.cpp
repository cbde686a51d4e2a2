#include "app/CommandLine.h"
#include "app/ProgramWindow.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    // Past a file-size limit a write fails, and is reported as any failed write is, instead of
    // the signal ending the program with the file half written.
    std::signal(SIGXFSZ, SIG_IGN);
    if (IsCommandLine(argc, argv))
        return RunCommandLine(argc, argv);
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (const QString option = UnknownOption(arguments); !option.isEmpty())
        return RefuseOption(option);
    return RunProgramWindow(arguments);
}
