/*
 * Reads and writes the Update section of the settings file, which decides whether the start-up
 * check runs, and records each automatic check.
 */
#include "settings/UpdateSchedule.h"

#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

namespace Keys = SettingsKeys;

namespace {

// The interval in days written with the first record of an automatic check.
constexpr int FirstCheckEveryNo = 7;

QString Key(const char* name)
{
    return QString::fromUtf8(name);
}

} // namespace

TUpdateSchedule ReadUpdateSchedule(const QDate& today)
{
    const TSettingsFile settings;
    const QString section = Key(Keys::Update);
    TUpdateSchedule schedule;
    schedule.updateOn = settings.readBool(section, Key(Keys::UpdateOn), Keys::DefaultUpdateOn);
    schedule.updateEvery =
        settings.readBool(section, Key(Keys::UpdateEvery), Keys::DefaultUpdateEvery);
    schedule.updateEveryNo =
        settings.readInteger(section, Key(Keys::UpdateEveryNo), Keys::StartUpUpdateEveryNo);
    schedule.lastCheck = settings.readDate(section, Key(Keys::UpdateLastCheck), today);
    return schedule;
}

bool IsUpdateCheckDue(const TUpdateSchedule& schedule, const QDate& today)
{
    if (!schedule.updateOn)
        return false;
    if (schedule.updateEvery)
        return true;
    // Example: a last check on Julian day J with updateEveryNo 7 is due from day J+7 on. With the
    // start-up defaults of -1 and no date, J-1 <= J, so every start is due.
    const QDate lastCheck = schedule.lastCheck.isValid() ? schedule.lastCheck : today;
    // Julian days in 64 bits: no day count read from the file can overflow the sum.
    return lastCheck.toJulianDay() + schedule.updateEveryNo <= today.toJulianDay();
}

void RecordAutomaticUpdateCheck(const QDate& today)
{
    TSettingsFile settings;
    const QString section = Key(Keys::Update);
    // The options are written only on the first record, or when the stored date no longer reads as
    // a date. Later records keep the user's choices and change only the date.
    if (!settings.readDate(section, Key(Keys::UpdateLastCheck), QDate()).isValid()) {
        settings.writeBool(section, Key(Keys::UpdateOn), true);
        settings.writeBool(section, Key(Keys::UpdateEvery), false);
        settings.writeInteger(section, Key(Keys::UpdateEveryNo), FirstCheckEveryNo);
    }
    settings.writeDate(section, Key(Keys::UpdateLastCheck), today);
}
