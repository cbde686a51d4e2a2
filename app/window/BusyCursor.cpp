/*
 * Shows the wait cursor, or takes back the last one shown, through Qt's stack of override cursors.
 */
#include "app/window/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

void showBusyCursor(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}
