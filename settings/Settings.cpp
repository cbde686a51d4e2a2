/*
 * Holds the MyPlansFolder and LogoPathName globals and wraps each settings key in a reader or
 * writer over a fresh TSettingsFile at the default path. CreateDefaultSettings seeds a missing
 * file, and ReportUnreadableSettings warns once when the file is not text. LoadDocumentSettings,
 * LoadLogoPath and SaveLogoPath keep LogoPathName in step with the file. PlansFolderForDialogs
 * turns MyPlansFolder into a folder a file dialog can start in.
 */
#include "settings/Settings.h"

#include "common/Captions.h"
#include "common/Dialogs.h"
#include "common/Folders.h"
#include "common/MakerInfo.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace Keys = SettingsKeys;

// Filled by the caller from ReadMyPlansFolder and replaced by SavePreferenceValues.
QString MyPlansFolder;
QString LogoPathName;

void CreateDefaultSettings()
{
    TSettingsFile settings;
    // Any existing file, even an empty one or one that is not text, is left untouched, so the
    // defaults go in on first creation only.
    if (settings.exists())
        return;
    // One synced write, where a write of each key would sync the file five times.
    settings.writeStrings(
        {{Keys::Main, Keys::MyPlansFolder, DefaultPlansFolder()},
         {Keys::Document, Keys::FirstHeader, QString()},
         {Keys::Document, Keys::FirstFooter1,
          QStringLiteral("Produced by KOVA software from Vantrel. More tools available from ") +
              QString::fromUtf8(MakerInfo::WebSite)},
         {Keys::Document, Keys::FirstFooter2, CopyrightNotice()},
         {Keys::Logo, Keys::LogoPathName, QString::fromUtf8(Keys::SampleLogo)}});
}

void ReportUnreadableSettings(TDialogs& dialogs)
{
    const TSettingsFile settings;
    // isText is also true for a missing file, so a first start shows no warning.
    if (settings.isText())
        return;
    dialogs.tell(MessageCaption(),
                 QStringLiteral("KOVA cannot read its settings file:\n%1\n\nThe file is damaged "
                                "or is not a text file. KOVA uses its standard settings until "
                                "it is closed, and leaves the file as it is.")
                     .arg(QDir::toNativeSeparators(settings.path())),
                 TDialogs::TIcon::Warning);
}

QString ReadMyPlansFolder()
{
    // The default also comes back when the file is not text or cannot be opened.
    return TSettingsFile().readString(Keys::Main, Keys::MyPlansFolder, DefaultPlansFolder());
}

QString PlansFolderForDialogs()
{
    // Creating the folder first lets the isDir test see a folder that had been deleted and could
    // be made again.
    CreateFolderPath(MyPlansFolder);
    return QFileInfo(MyPlansFolder).isDir() ? MyPlansFolder : GetDocumentsFolder();
}

TDocumentSettings LoadDocumentSettings()
{
    const TSettingsFile file;
    TDocumentSettings settings;
    settings.fontSize = file.readInteger(Keys::Document, Keys::FontSize, Keys::DefaultFontSize);
    settings.header = file.readString(Keys::Document, Keys::Header, QString());
    settings.footer1 = file.readString(Keys::Document, Keys::Footer1, QString());
    settings.footer2 = file.readString(Keys::Document, Keys::Footer2, QString());
    // An empty default means no logo when the key is missing.
    settings.logoPathName = file.readString(Keys::Logo, Keys::LogoPathName, QString());
    // Every load overwrites the global, so a change made elsewhere in the file takes effect here.
    LogoPathName = settings.logoPathName;
    return settings;
}

void LoadLogoPath()
{
    LogoPathName = TSettingsFile().readString(Keys::Logo, Keys::LogoPathName, QString());
}

void SaveLogoPath(const QString& path)
{
    // The write comes first: if it throws, LogoPathName keeps its old value.
    TSettingsFile().writeString(Keys::Logo, Keys::LogoPathName, path);
    LogoPathName = path;
}

bool ReadKeepRecoveryCopy()
{
    // The default of true is the same one SavePreferenceValues compares against before writing the
    // key.
    return TSettingsFile().readBool(Keys::Recovery, Keys::KeepCopy, Keys::DefaultKeepCopy);
}

QString ReadSpellingChoice()
{
    // An empty result tells the caller that no choice was ever made.
    return TSettingsFile().readString(Keys::Spelling, Keys::SpellingLanguage, QString());
}

bool ReadAskAboutEmptySteps()
{
    return TSettingsFile().readBool(Keys::Document, Keys::AskAboutEmptySteps,
                                    Keys::DefaultAskAboutEmptySteps);
}

void SaveAskAboutEmptySteps(bool ask)
{
    // Throws on a failed write; unlike the preferences, nothing is held for the run.
    TSettingsFile().writeBool(Keys::Document, Keys::AskAboutEmptySteps, ask);
}

QString ReadUpdateServer()
{
    // The built-in server applies unless the file names another.
    return TSettingsFile().readString(Keys::Update, Keys::Server,
                                      QString::fromUtf8(MakerInfo::DefaultUpdateServer));
}

QString CopyrightNotice()
{
    // The year comes from the system clock at each call.
    return QStringLiteral("Copyright \u00A9 2005-%1 Vantrel. All rights reserved.")
        .arg(QDate::currentDate().year());
}
