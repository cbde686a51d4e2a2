#include "settings/Settings.h"

#include "app/Folders.h"
#include "app/MakerInfo.h"
#include "settings/SettingsFile.h"

#include <QDate>
#include <QFile>

QString MyPlansFolder;
int DocFontSize = 1;
QString DocHeader, DocFooter1, DocFooter2;
QString LogoPathName;

void CreateDefaultSettings()
{
    if (!QFile::exists(RecentFilePath())) {
        QFile recent(RecentFilePath());
        recent.open(QIODevice::WriteOnly);
    }
    TSettingsFile settings;
    if (settings.exists())
        return;
    settings.writeString(QStringLiteral("Main"), QStringLiteral("MyPlansFolder"),
                         DefaultPlansFolder());
    settings.writeString(QStringLiteral("Document"), QStringLiteral("Header"), QString());
    settings.writeString(QStringLiteral("Document"), QStringLiteral("Footer1"),
                         QStringLiteral("Produced by KOVA software from Vantrel. More tools "
                                        "available from ") +
                             QString::fromUtf8(MakerInfo::WebSite));
    settings.writeString(QStringLiteral("Document"), QStringLiteral("Footer2"), CopyrightNotice());
    settings.writeString(QStringLiteral("Logo"), QStringLiteral("logoPathName"),
                         QStringLiteral("sample"));
}

QString ReadMyPlansFolder()
{
    return TSettingsFile().readString(QStringLiteral("Main"), QStringLiteral("MyPlansFolder"),
                                      DefaultPlansFolder());
}

void LoadDocumentSettings()
{}
void LoadLogoPath()
{}
void SaveLogoPath(const QString& path)
{
    LogoPathName = path;
}

QString CopyrightNotice()
{
    return QStringLiteral("Copyright © 2005-%1 Vantrel. All rights reserved.")
        .arg(QDate::currentDate().year());
}

QString ShortDateFormat()
{
    return QStringLiteral("dd/MM/yyyy");
}
