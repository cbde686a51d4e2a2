#pragma once

#include <QString>
#include <QStringList>

class TDialogs;

// What became of the plans and documents when the plans folder changed. Names are bare file
// names; the files not moved are still in the old folder.
struct TPlansMoveResult
{
    QString oldFolder;
    QString newFolder;
    QStringList moved;
    QStringList kept;   // a file of the same name is already in the new folder
    QStringList failed; // the system refused the move

    // Where the file that path named is now: in the new folder when it was one of the files
    // moved, else path unchanged (also an empty path).
    QString newPath(const QString& path) const;
};

// True when the two texts name two folders: compared by canonical path where both exist, so
// that a change of letter case alone is a change of folder, and a trailing slash or ".." is not.
bool PlansFolderChanged(const QString& oldFolder, const QString& newFolder);

// Moves the plans (*.kvp), then the PDF documents (*.pdf), then the RTF documents (*.rtf) that
// lie directly in the old folder into the new one. Nothing happens unless both folders exist and
// are two different folders. A file is never moved onto one of the same name, so no plan or
// document is ever replaced.
TPlansMoveResult MovePlanFiles(const QString& oldFolder, const QString& newFolder);

// The message that names the files left in the old folder and why; empty when every file moved.
QString PlansLeftBehindMessage(const TPlansMoveResult& result, const QString& oldFolder);

// After the plans folder changed: moves the files and tells the user about any left behind.
TPlansMoveResult MovePlansToNewFolder(const QString& oldFolder, const QString& newFolder,
                                      TDialogs& dialogs);
