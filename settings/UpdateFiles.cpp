/*
 * Builds the update server's file addresses and the local paths of the downloaded files, and reads
 * the offered version from the version file.
 */
#include "settings/UpdateFiles.h"

#include "app/Folders.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

QUrl UpdateAddress(const char* serverPath)
{
    QString server = ReadUpdateServer().trimmed();
    // Every server path starts with a slash, so trailing slashes are chopped: a server setting
    // that ends in two slashes still joins with one. StrictMode gives an invalid QUrl for a
    // malformed address instead of repairing it.
    while (server.endsWith(u'/'))
        server.chop(1);
    return QUrl(server + QString::fromUtf8(serverPath), QUrl::StrictMode);
}

QString VersionFilePath()
{
    return DownloadFolder() + QStringLiteral("/zok_version.txt");
}

QString SetupProgramPath()
{
    return DownloadFolder() + QStringLiteral("/setup_kova.exe");
}

QString ReadOfferedVersion(const QString& versionFilePath, const QString& ownVersion)
{
    return TSettingsFile(versionFilePath)
        .readString(QStringLiteral("KOVA"), QStringLiteral("CurrentVersion"), ownVersion);
}
