#pragma once

#include <QList>
#include <QString>

// The command line as its user reads it. One text serves `kova --help`, the usage told on standard
// error after wrong arguments, and the manual page kova.1, which the build writes from it
// (packaging/tools/makemanpage.cpp), so that they never disagree.

// A term and what it means: a form of the command ("kova --version") or an exit code ("2").
struct TUsageEntry
{
    QString term;
    QString meaning; // one paragraph, not broken into lines
};

struct TCommandLineUsage
{
    QString program;          // "kova"
    QString summary;          // what KOVA does, in one line
    QList<TUsageEntry> forms; // each form of the command, after the program's name
    QList<TUsageEntry> exitCodes;
};

TCommandLineUsage CommandLineUsage();

// The forms alone, a line each: "Usage: kova [PLAN.kvp]" and the others under it.
QString UsageSynopsis();
// The export's form alone: "Usage: kova --export rtf|pdf|docx|odt PLAN.kvp OUT".
QString ExportUsage();
// All of it, for `kova --help`: the forms, the summary, each form with its meaning, the exit codes.
QString HelpText();
// "KOVA 1.2.0.0": the program and the file version of its version record, for `kova --version`.
QString VersionText();
