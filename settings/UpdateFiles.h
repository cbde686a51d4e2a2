#pragma once

#include <QString>
#include <QUrl>

// The two files on the update server, and where they land in the download folder.
namespace UpdateFiles {
inline constexpr char VersionFile[] = "/zok/tools/zok_version.txt";
inline constexpr char SetupProgram[] = "/zok/download/setup_kova.exe";
inline constexpr char SetupSignature[] = "/zok/download/setup_kova.exe.sig";
} // namespace UpdateFiles

// The address of a file on the update server (Update/Server of the settings file, the maker's
// server by default), in the server's own scheme.
QUrl UpdateAddress(const char* serverPath);

QString VersionFilePath();  // <download folder>/zok_version.txt
QString SetupProgramPath(); // <download folder>/setup_kova.exe

// KOVA/CurrentVersion of a downloaded version file; ownVersion when the file lacks it.
QString ReadOfferedVersion(const QString& versionFilePath, const QString& ownVersion);
