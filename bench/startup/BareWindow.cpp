// The yardstick for KOVA's start: a bare Qt Widgets program that shows a 786 x 570 main window
// with a menu bar and a status bar. Run by bench_startup, which reads the line it prints.
#include "bench/startup/StartupApplication.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    TStartupApplication application(argc, argv, sinceMain);
    QMainWindow window;
    for (const char* menu : {"&File", "&Edit", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Item"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(786, 570 + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
