#pragma once

#include "settings/SettingsKeys.h"

#include <QString>

// The values the preferences dialog edits, apart from the logo, which is stored the moment it
// is picked or removed.
struct TPreferenceValues
{
    static constexpr int MinDays = 1;
    static constexpr int MaxDays = 99;

    QString plansFolder;
    int fontSize = SettingsKeys::DefaultFontSize; // 0 Small, 1 Normal, 2 Large
    QString header;
    QString footer1;
    QString footer2;
    bool keepRecoveryCopy = SettingsKeys::DefaultKeepCopy;
    bool updateOn = SettingsKeys::DefaultUpdateOn;
    bool updateEveryTime = SettingsKeys::DefaultUpdateEvery; // false: every updateEveryNo days
    int updateEveryNo = SettingsKeys::DialogUpdateEveryNo;
    // A dictionary's language tag or SettingsKeys::NoSpelling; empty when no choice is made.
    QString spelling;
};

// The plans folder in use (MyPlansFolder), the document options read afresh from the settings
// file, and the update options with the dialog's own defaults.
TPreferenceValues LoadPreferenceValues();

// Sets MyPlansFolder and writes the keys in this order: Main/MyPlansFolder, Document/fontsize,
// header, footer1, footer2, Recovery/KeepCopy (only when it changed, so that a file where the
// user never touched it keeps no such key), Update/UpdateOn, UpdateEvery, UpdateEveryNo, and
// Spelling/Dictionary when a spelling choice is made. A failed write stops the writing and throws
// EKovaError once every value is in effect: the keys before it stay written, and that value and
// the ones after it are held for this run (TSettingsFile::holdForThisRun), so that the documents
// and the dialog see what the user chose until the program ends.
void SavePreferenceValues(const TPreferenceValues& values);

// Whether the settings file holds the plans folder in use, false when the last OK could not write
// it. Plans are moved to a new folder only once the file names it, or the next start would look
// for them where they no longer are.
bool PlansFolderStored();
