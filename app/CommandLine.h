#pragma once

#include <QStringList>

class TDialogs;

// The program's command line, which needs no display:
//   kova --export rtf PLAN.kvp OUT.rtf
//   kova --export pdf PLAN.kvp OUT.pdf
// writes the plan document of PLAN.kvp, with the user's current document settings, to OUT as RTF
// or PDF (the PDF is not opened in a viewer). Steps without an answer are named on standard error,
// and the document is written all the same.
// Otherwise the program is the desktop application:
//   kova [PLAN.kvp]
// opens PLAN.kvp once the main window is up, as File > Open does.

// True when the arguments ask for the command line rather than the window.
bool IsCommandLine(int argc, char* argv[]);

// Runs the command line on the offscreen platform, reporting on standard error; the exit code.
int RunCommandLine(int argc, char* argv[]);

// The export, given the arguments after the program's name. Does the file side of the program's
// start-up first (working folders, seed files, default settings), so that a first run gives the
// document the window would. Exit codes: 0 written, 1 the plan did not load, the file could not
// be written or OUT is PLAN.kvp itself (by any path or link: see RefuseOutputOverPlan), 2 the
// arguments are wrong.
int ExportFromCommandLine(const QStringList& arguments, TDialogs& dialogs);

// The plan file that the desktop application's arguments (after the program's name) ask to open,
// or an empty string. Only the first file is opened; what else was given is described in notes,
// one line each, for standard error.
struct TPlanArgument
{
    QString plan;
    QStringList notes;
};
TPlanArgument PlanFromArguments(const QStringList& arguments);
