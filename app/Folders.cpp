/*
 * Names the program's folders and files from the platform's standard locations and prepares them
 * at start. CreateWorkingFolders makes each folder that is missing. CopySeedFiles copies each seed
 * file from the program folder into the settings folder only when no copy is there yet, so it
 * never overwrites the user's own settings. Every path is built anew on each call from
 * QStandardPaths.
 */
#include "app/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

QString GetUserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString GetDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void CreateFolderPath(const QString& path)
{
    QDir().mkpath(path);
}

void OpenWithShell(const QString& target)
{
    // Only the first 255 characters of the target are passed on.
    QProcess::startDetached(QStringLiteral("xdg-open"), {target.left(255)});
}

QString RandomName(int length)
{
    // Exactly 32 characters, so bounded(32) picks each with equal chance; I, J, L and O are left
    // out.
    static const QString alphabet = QStringLiteral("0123456789ABCDEFGHKMNPQRSTUVWXYZ");
    QString name;
    for (int i = 0; i < length; ++i)
        name += alphabet[QRandomGenerator::global()->bounded(32)];
    return name;
}

QString SettingsFolder()
{
    return GetUserDataFolder() + QStringLiteral("/KOVA/Settings");
}
QString DownloadFolder()
{
    return GetUserDataFolder() + QStringLiteral("/KOVA/Download");
}
QString TempFolder()
{
    return GetUserDataFolder() + QStringLiteral("/KOVA/Temp");
}
QString DefaultPlansFolder()
{
    return GetDocumentsFolder() + QStringLiteral("/My Marketing Plans");
}
QString SettingsFilePath()
{
    return SettingsFolder() + QStringLiteral("/userSettings.ini");
}
QString RecentFilePath()
{
    return SettingsFolder() + QStringLiteral("/recent.set");
}
QString ProgramFolder()
{
    // Ends with a slash, so CopySeedFiles can append a file name directly.
    return QCoreApplication::applicationDirPath() + u'/';
}

void CreateWorkingFolders()
{
    for (const QString& folder :
         {DefaultPlansFolder(), SettingsFolder(), DownloadFolder(), TempFolder()}) {
        // mkpath also makes any missing parent folders.
        if (!QDir(folder).exists())
            CreateFolderPath(folder);
    }
}

void CopySeedFiles(const QString& programFolder)
{
    for (const char* name : {"recent.set", "userSettings.ini"}) {
        const QString seed = programFolder + QString::fromLatin1(name);
        const QString target = SettingsFolder() + u'/' + QString::fromLatin1(name);
        if (QFile::exists(seed) && !QFile::exists(target))
            QFile::copy(seed, target);
    }
}
