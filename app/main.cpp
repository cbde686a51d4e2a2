#include "app/CommandLine.h"
#include "app/MakerInfo.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    if (IsCommandLine(argc, argv))
        return RunCommandLine(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KOVA"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(MakerInfo::ApplicationTitle));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral(" KOVA"));
    window.resize(786, 570);
    window.show();
    return QApplication::exec();
}
