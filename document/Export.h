#pragma once

#include <QString>

class QObject;
class TDialogs;
class TKova;

// The commands that write the plan document to a file the user names. Cancelling writes nothing,
// and so does choosing the plan's own file (planFile, empty for a plan never saved). A file that
// cannot be written is reported to the user (WriteDocumentFile); any other failure (a template
// that cannot be read) is thrown as EKovaError for the caller's standard error display. Each
// returns the file written, or an empty text when none was.

// Export: asks where to save the plan document, proposing the plan's name in the plans folder,
// and writes it there in the format of the filter chosen: RTF (the first), Word or OpenDocument,
// and RTF under "All Files" whatever the name.
QString ExportPlan(const TKova& plan, const QString& planFile, TDialogs& dialogs);

// Save as PDF: asks where to save the plan document as PDF, proposing the plan's name + ".pdf"
// in the folder given, and writes it there as Print Preview writes its file.
QString SavePlanAsPdf(const TKova& plan, const QString& planFile, const QString& folder,
                      TDialogs& dialogs);

// Tells the user where the document was written, offering "Open" (the desktop's program for the
// file), "Show in Folder" (the folder that holds it) and "Close". When the desktop cannot open
// the file or folder, the user is told so, later, while context lives.
void TellWhereTheDocumentWent(const QString& fileName, TDialogs& dialogs, QObject* context);

// True, once the user has been told why, when output is the plan file that the document is made
// from, by whatever path or link (IsSameFile): writing the document there would replace the plan.
// Every command that writes a document to a file the user names asks this first. An output that
// is a symbolic link to another file is not refused: the document is written to the file it leads
// to, and the link stays.
bool RefuseOutputOverPlan(const QString& output, const QString& planFile, TDialogs& dialogs);
