#pragma once

#include <QString>
#include <QUrl>

// The files on the update server, and where they land in the download folder.
namespace UpdateFiles {
inline constexpr char VersionFile[] = "/zok/tools/zok_version.txt";
inline constexpr char SetupProgram[] = "/zok/download/setup_kova.exe";
inline constexpr char SetupManifest[] = "/zok/download/setup_kova.manifest";
inline constexpr char ManifestSignature[] = "/zok/download/setup_kova.manifest.sig";
} // namespace UpdateFiles

// The address of a file on the update server (Update/Server of the settings file, the maker's
// server by default), in the server's own scheme.
QUrl UpdateAddress(const char* serverPath);

QString VersionFilePath(); // <download folder>/zok_version.txt

// A downloaded update: the setup program, the manifest the maker signed for it and the detached
// Ed25519 signature of the manifest.
struct TSetupFiles
{
    QString program;
    QString manifest;
    QString signature;

    static TSetupFiles inDownloadFolder();
    // Deletes all three; a file that cannot be deleted is left.
    void remove() const;
};

// KOVA/CurrentVersion of a downloaded version file; empty when the file cannot be read or lacks
// it.
QString ReadOfferedVersion(const QString& versionFilePath);
