#include "settings/PreferenceValues.h"

#include "app/spelling/SpellingLanguage.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

namespace Keys = SettingsKeys;

TPreferenceValues LoadPreferenceValues()
{
    TPreferenceValues values;
    values.plansFolder = MyPlansFolder;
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
    values.updateEveryNo =
        file.readInteger(Keys::Update, Keys::UpdateEveryNo, Keys::DialogUpdateEveryNo);
    values.spelling = ReadSpellingChoice();
    return values;
}

void SavePreferenceValues(const TPreferenceValues& values)
{
    TSettingsFile file;
    MyPlansFolder = values.plansFolder;
    file.writeString(Keys::Main, Keys::MyPlansFolder, values.plansFolder);
    file.writeInteger(Keys::Document, Keys::FontSize, values.fontSize);
    file.writeString(Keys::Document, Keys::Header, values.header);
    file.writeString(Keys::Document, Keys::Footer1, values.footer1);
    file.writeString(Keys::Document, Keys::Footer2, values.footer2);
    if (values.keepRecoveryCopy != ReadKeepRecoveryCopy())
        file.writeBool(Keys::Recovery, Keys::KeepCopy, values.keepRecoveryCopy);
    file.writeBool(Keys::Update, Keys::UpdateOn, values.updateOn);
    file.writeBool(Keys::Update, Keys::UpdateEvery, values.updateEveryTime);
    file.writeInteger(Keys::Update, Keys::UpdateEveryNo, values.updateEveryNo);
    if (!values.spelling.isEmpty())
        WriteSpellingChoice(values.spelling);
}
