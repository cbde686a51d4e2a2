#pragma once

#include <QString>

class TDialogs;
class TKova;

// The Export command: asks where to save the plan document, proposing the plan's name in the
// plans folder, and writes it there as RTF. Cancelling writes nothing, and so does choosing the
// plan's own file (planFile, empty for a plan never saved). A file that cannot be written is
// reported to the user (WriteDocumentFile); any other failure (a template that cannot be read) is
// thrown as EKovaError for the caller's standard error display.
void ExportPlan(const TKova& plan, const QString& planFile, TDialogs& dialogs);

// True, once the user has been told why, when output is the plan file that the document is made
// from, by whatever path or link (IsSameFile): writing the document there would replace the plan.
// Every command that writes a document to a file the user names asks this first. An output that
// is a symbolic link to another file is not refused: the document is written to the file it leads
// to, and the link stays.
bool RefuseOutputOverPlan(const QString& output, const QString& planFile, TDialogs& dialogs);
