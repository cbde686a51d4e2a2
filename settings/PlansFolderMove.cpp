#include "settings/PlansFolderMove.h"

#include "common/Captions.h"
#include "common/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Moved in this order, each kind as one batch.
const char* const MovedPatterns[] = {"*.kvp", "*.pdf", "*.rtf"};

// Folders that exist are compared by their canonical paths (links resolved, letter case as it
// is: "Plans" and "plans" are two folders here); others by their cleaned absolute paths.
bool IsSameFolder(const QString& oldFolder, const QString& newFolder)
{
    const QFileInfo oldInfo(oldFolder);
    const QFileInfo newInfo(newFolder);
    if (oldInfo.exists() && newInfo.exists())
        return oldInfo.canonicalFilePath() == newInfo.canonicalFilePath();
    return QDir::cleanPath(oldInfo.absoluteFilePath()) ==
           QDir::cleanPath(newInfo.absoluteFilePath());
}

void MoveMatching(const QDir& from, const QDir& to, const QString& pattern,
                  TPlansMoveResult& result)
{
    // Name filters of QDir ignore letter case, so "PLAN.KVP" goes along with "plan.kvp".
    const QStringList names = from.entryList({pattern}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString target = to.filePath(name);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            result.kept << name;
        else if (QFile::rename(from.filePath(name), target)) // refuses to replace, even in a race
            result.moved << name;
        else
            result.failed << name;
    }
}

QString NameList(const QStringList& names)
{
    return "    " + names.join("\n    ");
}

} // namespace

QString TPlansMoveResult::newPath(const QString& path) const
{
    if (path.isEmpty() || moved.isEmpty())
        return path;
    const QFileInfo file(path);
    // The file has gone from the old folder, so the folders are compared, not the file.
    if (!moved.contains(file.fileName()) || !IsSameFolder(file.absolutePath(), oldFolder))
        return path;
    return QDir(newFolder).filePath(file.fileName());
}

bool PlansFolderChanged(const QString& oldFolder, const QString& newFolder)
{
    return !IsSameFolder(oldFolder, newFolder);
}

TPlansMoveResult MovePlanFiles(const QString& oldFolder, const QString& newFolder)
{
    TPlansMoveResult result;
    result.oldFolder = oldFolder;
    result.newFolder = newFolder;
    if (!QFileInfo(oldFolder).isDir() || !QFileInfo(newFolder).isDir() ||
        IsSameFolder(oldFolder, newFolder))
        return result;
    const QDir from(oldFolder);
    const QDir to(newFolder);
    for (const char* pattern : MovedPatterns)
        MoveMatching(from, to, QString::fromLatin1(pattern), result);
    return result;
}

QString PlansLeftBehindMessage(const TPlansMoveResult& result, const QString& oldFolder)
{
    if (result.kept.isEmpty() && result.failed.isEmpty())
        return {};
    QStringList parts;
    parts << QStringLiteral("Some of your files were not moved to the new plans folder. "
                            "They are still in the old folder:\n    %1")
                 .arg(QDir::toNativeSeparators(oldFolder));
    if (!result.kept.isEmpty())
        parts << QStringLiteral("The new folder already holds a file of the same name, so these "
                                "were left where they were and nothing was replaced:\n") +
                     NameList(result.kept);
    if (!result.failed.isEmpty())
        parts << QStringLiteral("These could not be moved:\n") + NameList(result.failed);
    return parts.join("\n\n");
}

TPlansMoveResult MovePlansToNewFolder(const QString& oldFolder, const QString& newFolder,
                                      TDialogs& dialogs)
{
    if (!PlansFolderChanged(oldFolder, newFolder))
        return {};
    const TPlansMoveResult result = MovePlanFiles(oldFolder, newFolder);
    const QString message = PlansLeftBehindMessage(result, oldFolder);
    if (!message.isEmpty())
        dialogs.tell(MessageCaption(), message, TDialogs::TIcon::Warning);
    return result;
}
