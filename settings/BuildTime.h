#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The locale's long time format without its time-zone part ("HH:mm:ss t" gives "HH:mm:ss").
QString LongTimeFormat(const QLocale& locale);

// A build time as the about box shows it: the local date in the short date format, then a space
// and the local time in the long time format; the time is left out at exactly midnight.
QString FormatBuildTime(const QDateTime& modified);

// The last-modified time of the running program's file.
QDateTime ProgramBuildTime();
