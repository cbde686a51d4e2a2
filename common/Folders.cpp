#include "common/Folders.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr int MaxShellTargetLength = 255;
constexpr char RandomAlphabet[] = "0123456789ABCDEFGHKMNPQRSTUVWXYZ";
constexpr int BitsPerCharacter = 5; // the alphabet has 32 letters
constexpr int CharactersPerDraw = 6;

QString UnderUserData(const char* relative)
{
    return GetUserDataFolder() + QLatin1String(relative);
}

} // namespace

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
    QString folder = path;
    if (folder.endsWith(u'/'))
        folder.chop(1);
    // Too short to be anything but a root or a relative stub; never made.
    if (folder.size() < 3 || QFileInfo(folder).isDir())
        return;
    QDir().mkpath(folder);
}

void OpenWithShell(const QString& target)
{
    const QString cut = target.left(MaxShellTargetLength);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        QProcess::startDetached(opener, {cut});
    else
        QDesktopServices::openUrl(QUrl::fromUserInput(cut));
}

void OpenDocumentWithShell(const QString& path, QObject* context,
                           const std::function<void()>& failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            failed();
        return;
    }
    // Without a parent: some openers run the viewer in the foreground, and a window closing must
    // not end the viewer with them. The process object goes when the opener ends.
    auto* process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, context,
                     [failed](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [failed](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             failed();
                     });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             process->deleteLater();
                     });
    process->start(opener, {path});
}

QString RandomName(int length)
{
    QString name;
    name.reserve(qMax(length, 0));
    while (name.size() < length) {
        // One draw fills a chunk of up to six letters, five bits each; the top value is never
        // drawn.
        const int chunk = qMin(CharactersPerDraw, length - int(name.size()));
        const quint64 limit = (quint64(1) << (BitsPerCharacter * chunk)) - 1;
        quint64 draw = QRandomGenerator::global()->bounded(limit);
        for (int i = 0; i < chunk; ++i) {
            name += QLatin1Char(RandomAlphabet[draw % 32]);
            draw /= 32;
        }
    }
    return name;
}

QString SettingsFolder()
{
    return UnderUserData("/KOVA/Settings");
}

QString DownloadFolder()
{
    return UnderUserData("/KOVA/Download");
}

QString TempFolder()
{
    return UnderUserData("/KOVA/Temp");
}

QString RecoveryFolder()
{
    return UnderUserData("/KOVA/Recovery");
}

QString BackupFolder()
{
    return UnderUserData("/KOVA/Backup");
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

QString LastStepsFilePath()
{
    return UnderUserData("/KOVA/last-steps.json");
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

QString ProgramDataFolder()
{
    const QString programFolder = ProgramFolder();
    if (QFileInfo(programFolder + QStringLiteral("help")).isDir())
        return programFolder;
    // The path from the installed program to its data, relative so that a moved prefix still works.
    return QDir::cleanPath(programFolder + QStringLiteral(KOVA_DATA_FROM_PROGRAM)) + u'/';
}

void CreateWorkingFolders()
{
    for (const QString& folder :
         {DefaultPlansFolder(), SettingsFolder(), DownloadFolder(), TempFolder()})
        CreateFolderPath(folder);
}

void CopySeedFiles(const QString& programFolder)
{
    for (const char* name : {"recent.set", "userSettings.ini"}) {
        const QString seed = QDir(programFolder).filePath(QLatin1String(name));
        const QString target = SettingsFolder() + u'/' + QLatin1String(name);
        // QFile::copy writes a temporary file and renames it, so no half copy is left behind.
        if (QFileInfo(seed).isFile() && !QFileInfo::exists(target))
            QFile::copy(seed, target);
    }
}
