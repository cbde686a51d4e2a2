/*
 * Moves the preferences dialog's values between memory and the settings file. LoadPreferenceValues
 * takes the plans folder from the MyPlansFolder global, the document, recovery and spelling values
 * from the Settings readers, and the update values straight from a TSettingsFile.
 * SavePreferenceValues writes each key through one TSettingsFile; from the first failed write on,
 * each value is held for the run instead, and that first error is thrown at the end.
 * PlansFolderStored tells a caller afterwards whether the plans folder reached the file or is only
 * held.
 */
#include "settings/PreferenceValues.h"

#include "common/KovaError.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <optional>

namespace Keys = SettingsKeys;

TPreferenceValues LoadPreferenceValues()
{
    TPreferenceValues values;
    // Taken from the global rather than the file, so a folder that is only held for this run still
    // shows in the dialog.
    values.plansFolder = MyPlansFolder;
    // LoadDocumentSettings also overwrites LogoPathName with the file's logo path.
    const TDocumentSettings document = LoadDocumentSettings();
    values.fontSize = document.fontSize;
    values.header = document.header;
    values.footer1 = document.footer1;
    values.footer2 = document.footer2;
    values.keepRecoveryCopy = ReadKeepRecoveryCopy();
    const TSettingsFile file;
    values.updateOn = file.readBool(Keys::Update, Keys::UpdateOn, Keys::DefaultUpdateOn);
    values.updateEveryTime =
        file.readBool(Keys::Update, Keys::UpdateEvery, Keys::DefaultUpdateEvery);
    // The dialog's default of 7 days, not StartUpUpdateEveryNo (-1), so a missing key shows a
    // usable day count.
    values.updateEveryNo =
        file.readInteger(Keys::Update, Keys::UpdateEveryNo, Keys::DialogUpdateEveryNo);
    values.spelling = ReadSpellingChoice();
    return values;
}

void SavePreferenceValues(const TPreferenceValues& values)
{
    // Set before any write, so the new folder is in effect even when a write below throws.
    MyPlansFolder = values.plansFolder;
    TSettingsFile file;
    std::optional<EKovaError> failure;
    // After the first failure nothing more is written; that value and the ones after it are
    // held for this run instead.
    const auto store = [&file, &failure](const char* section, const char* key,
                                         const QString& text) {
        if (!failure) {
            try {
                file.writeString(section, key, text);
                return;
            } catch (const EKovaError& error) {
                // Only the first error is kept; no later write is tried.
                failure = error;
            }
        }
        // Reached for the value whose write failed and for every value after it.
        file.holdForThisRun(section, key, text);
    };
    // readBool reads any non-zero number as true, so "1" and "0" round-trip.
    const auto flag = [](bool on) { return QString::number(on ? 1 : 0); };
    store(Keys::Main, Keys::MyPlansFolder, values.plansFolder);
    store(Keys::Document, Keys::FontSize, QString::number(values.fontSize));
    store(Keys::Document, Keys::Header, values.header);
    store(Keys::Document, Keys::Footer1, values.footer1);
    store(Keys::Document, Keys::Footer2, values.footer2);
    // Compared with the value in effect, so an unchanged choice on a file without the key (default
    // true) writes nothing.
    if (values.keepRecoveryCopy != ReadKeepRecoveryCopy())
        store(Keys::Recovery, Keys::KeepCopy, flag(values.keepRecoveryCopy));
    store(Keys::Update, Keys::UpdateOn, flag(values.updateOn));
    store(Keys::Update, Keys::UpdateEvery, flag(values.updateEveryTime));
    store(Keys::Update, Keys::UpdateEveryNo, QString::number(values.updateEveryNo));
    // An empty choice leaves any stored dictionary as it is.
    if (!values.spelling.isEmpty())
        store(Keys::Spelling, Keys::SpellingLanguage, values.spelling);
    // Thrown only once every value is either written or held.
    if (failure)
        throw *failure;
}

bool PlansFolderStored()
{
    // A successful writeStrings drops the held entry, so this is true whenever the file got the
    // folder.
    return !TSettingsFile().isHeld(Keys::Main, Keys::MyPlansFolder);
}
