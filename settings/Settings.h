#pragma once

#include "settings/DocumentSettings.h"

#include <QString>

class TDialogs;

// The settings values the program holds in memory between operations, and the operations that
// read them from and write them to the settings file (settings/SettingsFile.h). Each reader opens
// the file afresh, so a change made in the preferences applies to the next document at once.

extern QString MyPlansFolder; // the plans folder in use: starting folder of the file dialogs
extern QString LogoPathName;  // "sample", empty for no logo, or a picture's full path

// Only when the settings file does not exist, creates it with the five first-creation entries.
// Throws EKovaError on a failed write.
void CreateDefaultSettings();

// When the settings file is not text (TSettingsFile::isText), tells the user so, naming the file:
// the program then runs on its default settings and leaves the file as it is. Called once, at
// start.
void ReportUnreadableSettings(TDialogs& dialogs);

// Main/MyPlansFolder, defaulting to the default plans folder (the caller keeps it in
// MyPlansFolder).
QString ReadMyPlansFolder();

// The folder the open, save and export dialogs start in: MyPlansFolder, made again when it has
// gone, or the documents folder when it cannot be made. A dialog given a folder that does not
// exist would open in the program's working folder, and Enter would save there.
QString PlansFolderForDialogs();

// Document/fontsize, header, footer1, footer2 and Logo/logoPathName, read afresh. The logo is
// also left in LogoPathName.
TDocumentSettings LoadDocumentSettings();

// Logo/logoPathName into LogoPathName.
void LoadLogoPath();
// Writes Logo/logoPathName, then sets LogoPathName. Throws EKovaError on a failed write.
void SaveLogoPath(const QString& path);

// Recovery/KeepCopy: whether to keep a recovery copy of unsaved changes.
bool ReadKeepRecoveryCopy();
// Spelling/Dictionary: the dictionary the user chose (a language tag or SettingsKeys::NoSpelling),
// empty when none was chosen.
QString ReadSpellingChoice();
// Document/AskAboutEmptySteps: whether the documents ask first when steps have no answer.
bool ReadAskAboutEmptySteps();
// Writes Document/AskAboutEmptySteps. Throws EKovaError on a failed write.
void SaveAskAboutEmptySteps(bool ask);

// Update/Server: the host of the version file and setup program. Never written by the program.
QString ReadUpdateServer();

// "Copyright © 2005-<this year> Vantrel. All rights reserved."
QString CopyrightNotice();
