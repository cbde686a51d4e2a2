/*
 * Maps the update server's file paths to their request addresses and local copies, and reads the
 * offered version from a downloaded version file.
 */
#include "settings/update/UpdateFiles.h"

#include "common/Folders.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <QFile>

namespace {

QString InDownloadFolder(const char* serverPath)
{
    // Keeps only the last path segment, so "/zok/download/setup_kova.exe" lands as setup_kova.exe
    // in the download folder.
    return DownloadFolder() + u'/' + QString::fromUtf8(serverPath).section(u'/', -1);
}

} // namespace

QUrl UpdateAddress(const char* serverPath)
{
    QString server = ReadUpdateServer().trimmed();
    // Trailing slashes are stripped because every server path begins with its own slash.
    while (server.endsWith(u'/'))
        server.chop(1);
    // In strict mode a malformed address gives an invalid QUrl rather than a repaired one.
    return QUrl(server + QString::fromUtf8(serverPath), QUrl::StrictMode);
}

QString VersionFilePath()
{
    return InDownloadFolder(UpdateFiles::VersionFile);
}

TSetupFiles TSetupFiles::inDownloadFolder()
{
    return {::InDownloadFolder(UpdateFiles::SetupProgram),
            ::InDownloadFolder(UpdateFiles::SetupManifest),
            ::InDownloadFolder(UpdateFiles::ManifestSignature)};
}

void TSetupFiles::remove() const
{
    for (const QString& path : {program, manifest, signature})
        QFile::remove(path);
}

QString ReadOfferedVersion(const QString& versionFilePath)
{
    return TSettingsFile(versionFilePath)
        .readString(QStringLiteral("KOVA"), QStringLiteral("CurrentVersion"), QString())
        .trimmed();
}
