/*
 * Turns a file's last-modified time into the text the about box shows, and takes that time from
 * the running program's own file.
 */
#include "settings/BuildTime.h"

#include "common/ShortDateFormat.h"

#include <QCoreApplication>
#include <QFileInfo>

QString LongTimeFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        // A quote switches literal text on and off, so only an unquoted 't', the time-zone field,
        // is dropped: "HH:mm:ss t" becomes "HH:mm:ss " and simplified() then removes the trailing
        // space.
        if (quoted || c != u't')
            result += c;
    }
    return result.simplified();
}

QString FormatBuildTime(const QDateTime& modified)
{
    const QDateTime local = modified.toLocalTime();
    const QTime time = local.time();
    const QString date = QLocale().toString(local.date(), ShortDateFormat());
    // Shown to the second, so a time within the first second of the day counts as midnight.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + u' ' + QLocale().toString(time, LongTimeFormat(QLocale()));
}

QDateTime ProgramBuildTime()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
}
