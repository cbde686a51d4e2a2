#pragma once

#include <QString>

#include <functional>

class QObject;

// The per-user working folders and the small shared operations through which the program reaches
// the file system and the desktop. Every folder is asked afresh at each call, so a test (or a
// changed environment) is seen at once. Paths are joined with "/" and carry no trailing slash,
// except ProgramFolder().

QString GetUserDataFolder();  // the user's application-data folder (~/.local/share)
QString GetDocumentsFolder(); // the user's documents folder

// Creates the folder and every missing parent. Failures are swallowed: a folder that could not be
// made shows up later as a failure of whatever writes into it.
void CreateFolderPath(const QString& path);

// Hands a document path, web address or mailto: link to the desktop's opener, unchanged and never
// through a shell. A target longer than 255 characters is cut to 255. The result is not checked.
void OpenWithShell(const QString& target);

// Hands a document to the desktop's opener like OpenWithShell, and calls failed when the desktop
// cannot open it: there is no opener, or the opener ends with an error (no program for that kind
// of file). The opener is not waited for; failed runs later from the event loop, and not at all
// once context is gone.
void OpenDocumentWithShell(const QString& path, QObject* context,
                           const std::function<void()>& failed);

// length characters drawn at random from "0123456789ABCDEFGHKMNPQRSTUVWXYZ".
QString RandomName(int length);

QString SettingsFolder();     // <user data>/KOVA/Settings
QString DownloadFolder();     // <user data>/KOVA/Download
QString TempFolder();         // <user data>/KOVA/Temp
QString RecoveryFolder();     // <user data>/KOVA/Recovery
QString DefaultPlansFolder(); // <documents>/My Marketing Plans
QString SettingsFilePath();   // <settings folder>/userSettings.ini
QString RecentFilePath();     // <settings folder>/recent.set
QString LastStepsFilePath();  // <user data>/KOVA/last-steps.json

// <user data>/KOVA/Backup: the copy of a file that is written in place, kept until the new
// content is on the disk (see AtomicFile.h).
QString BackupFolder();

// The folder of the running program, with a trailing "/".
QString ProgramFolder();

// The folder of the program's data files (help pages, user manual, seed files), with a trailing
// "/": the program's own folder when the help pages sit beside it, as in a build, else the data
// folder of an installation, found from the program's folder (<prefix>/bin -> <prefix>/share/kova).
QString ProgramDataFolder();

// Makes the four working folders where missing: plans, settings, download, temp.
void CreateWorkingFolders();

// Copies the seed files recent.set and userSettings.ini, in that order, from programFolder into
// the settings folder where the settings folder holds no file of that name. Failures are ignored.
void CopySeedFiles(const QString& programFolder);
