#pragma once

#include <QStringList>

// The desktop application once the application object is made: makes the main window with the
// program's dialogs and commands, shows it, opens the plan that the arguments (after the
// program's name) name, and runs until the window has closed; the exit code.
int RunProgramWindow(const QStringList& arguments);
