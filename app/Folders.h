/*
 * Declares the folder and path helpers. Each path function only names its location;
 * CreateWorkingFolders is what creates the folders.
 */
#pragma once

#include <QString>

QString GetUserDataFolder();
QString GetDocumentsFolder();
void CreateFolderPath(const QString& path);
void OpenWithShell(const QString& target);
QString RandomName(int length);
QString SettingsFolder();
QString DownloadFolder();
QString TempFolder();
QString DefaultPlansFolder();
QString SettingsFilePath();
QString RecentFilePath();
QString ProgramFolder();
void CreateWorkingFolders();
void CopySeedFiles(const QString& programFolder);
