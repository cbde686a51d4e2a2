#pragma once

#include <QStringList>

class TDialogs;

// The program's command line, whose forms and their meanings CommandLineUsage.h holds:
//   kova --help, kova --version
// print the usage or the version on standard output and end with 0;
//   kova --export rtf|pdf|docx|odt PLAN.kvp OUT
// writes the plan document of PLAN.kvp, with the user's current document settings, to OUT (the PDF
// is not opened in a viewer), naming the steps without an answer on standard error; and
//   kova [PLAN.kvp]
// is the desktop application, which opens PLAN.kvp once the main window is up, as File > Open
// does. An option that none of the forms takes is refused with the usage, and ends with 2.

// True when the arguments ask for the command line rather than the window: --export first, or
// --help or --version anywhere.
bool IsCommandLine(int argc, char* argv[]);

// Runs the command line, needing no display: the exit code.
int RunCommandLine(int argc, char* argv[]);

// The first of the desktop application's arguments (after the program's name, and after Qt took
// its own options) that is an option, or empty text: the window takes none.
QString UnknownOption(const QStringList& arguments);

// Tells of an option that the program does not take, with the usage, on standard error; the exit
// code of wrong arguments.
int RefuseOption(const QString& option);

// The export, given the arguments after the program's name. Does the file side of the program's
// start-up first (working folders, seed files, default settings), so that a first run gives the
// document the window would. Exit codes: 0 written, 1 the plan did not load, the file could not
// be written or OUT is PLAN.kvp itself (by any path or link: see RefuseOutputOverPlan), 2 the
// arguments are wrong.
int ExportFromCommandLine(const QStringList& arguments, TDialogs& dialogs);

// The plan file that the desktop application's arguments (after the program's name, none of them
// an option) ask to open, or an empty string. Only the first file is opened; the others are named
// in notes, one line each, for standard error.
struct TPlanArgument
{
    QString plan;
    QStringList notes;
};
TPlanArgument PlanFromArguments(const QStringList& arguments);
