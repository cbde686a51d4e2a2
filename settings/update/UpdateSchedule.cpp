/*
 * Reads and writes the automatic update check's settings and decides whether a check is due.
 * ReadUpdateSchedule gathers the switches, the interval and the last-check date from the Update
 * section. IsUpdateCheckDue judges them against today, and RecordAutomaticUpdateCheck stores
 * today's date after an automatic check.
 */
#include "settings/update/UpdateSchedule.h"

#include "common/ShortDateFormat.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QLocale>

namespace Keys = SettingsKeys;

namespace {

// The interval written by the first recorded check when the file has none, making the next check
// due seven days later.
constexpr int FirstCheckEveryNo = 7;

QString Key(const char* name)
{
    return QString::fromUtf8(name);
}

// A date read with a two-digit year lands in the 1900s; a check date is never that old.
QDate FromTwoDigitYear(const QDate& date)
{
    // A year read as 1925, for example, becomes 2025.
    return date.isValid() && date.year() < 2000 ? date.addYears(100) : date;
}

} // namespace

QDate ParseLastCheckDate(const QString& text)
{
    const QString date = text.trimmed();
    // Formats are tried in order: the program's short format, the locale's short format, then ISO.
    // A text matching none gives an invalid date, which counts as never checked.
    QDate parsed = QDate::fromString(date, ShortDateFormat());
    if (!parsed.isValid())
        parsed =
            FromTwoDigitYear(QDate::fromString(date, QLocale().dateFormat(QLocale::ShortFormat)));
    if (!parsed.isValid())
        parsed = QDate::fromString(date, Qt::ISODate);
    return parsed;
}

TUpdateSchedule ReadUpdateSchedule()
{
    const TSettingsFile settings;
    const QString section = Key(Keys::Update);
    TUpdateSchedule schedule;
    schedule.updateOn = settings.readBool(section, Key(Keys::UpdateOn), Keys::DefaultUpdateOn);
    schedule.updateEvery =
        settings.readBool(section, Key(Keys::UpdateEvery), Keys::DefaultUpdateEvery);
    schedule.updateEveryNo =
        settings.readInteger(section, Key(Keys::UpdateEveryNo), Keys::StartUpUpdateEveryNo);
    schedule.lastCheck =
        ParseLastCheckDate(settings.readString(section, Key(Keys::UpdateLastCheck), QString()));
    return schedule;
}

// A check on Julian day J with an interval of 7 is due from J+7 on, so a check made on the 1st
// makes the next one due on the 8th.
bool IsUpdateCheckDue(const TUpdateSchedule& schedule, const QDate& today)
{
    if (!schedule.updateOn)
        return false;
    // A check at every start-up, or no readable last date, makes a check due at once.
    if (schedule.updateEvery || !schedule.lastCheck.isValid())
        return true;
    // Julian days in 64 bits: no day count read from the file can overflow the sum.
    return schedule.lastCheck.toJulianDay() + schedule.updateEveryNo <= today.toJulianDay();
}

void RecordAutomaticUpdateCheck(const QDate& today)
{
    TSettingsFile settings;
    const QString section = Key(Keys::Update);
    // Only empty or missing keys are written, so values already in the file are kept; the date is
    // always overwritten.
    const auto writeWhenMissing = [&settings, &section](const char* key, int value) {
        if (settings.readString(section, Key(key), QString()).trimmed().isEmpty())
            settings.writeInteger(section, Key(key), value);
    };
    writeWhenMissing(Keys::UpdateOn, 1);
    writeWhenMissing(Keys::UpdateEvery, 0);
    writeWhenMissing(Keys::UpdateEveryNo, FirstCheckEveryNo);
    settings.writeDate(section, Key(Keys::UpdateLastCheck), today);
}
