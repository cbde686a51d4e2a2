#pragma once

#include <QString>

extern QString MyPlansFolder;
extern int DocFontSize;
extern QString DocHeader, DocFooter1, DocFooter2;
extern QString LogoPathName;

void CreateDefaultSettings();
QString ReadMyPlansFolder();
void LoadDocumentSettings();
void LoadLogoPath();
void SaveLogoPath(const QString& path);
QString CopyrightNotice();
QString ShortDateFormat();
