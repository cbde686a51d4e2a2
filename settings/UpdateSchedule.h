#pragma once

#include <QDate>

// The update options of the settings file, as the start-up decision reads them.
struct TUpdateSchedule
{
    bool updateOn = true;     // check automatically at all
    bool updateEvery = false; // at every start, rather than every updateEveryNo days
    int updateEveryNo = -1;
    QDate lastCheck; // the day of the last automatic check
};

// The options from the settings file with the start-up defaults: a missing or unreadable
// UpdateLastCheck counts as today, and a missing UpdateEveryNo as -1, so that an installation
// whose options were never written checks at every start until its first automatic check.
TUpdateSchedule ReadUpdateSchedule(const QDate& today);

// Whether the start-up decision arms the automatic check: a check is due on the day when
// updateEveryNo whole days have passed since the last one, or later.
bool IsUpdateCheckDue(const TUpdateSchedule& schedule, const QDate& today);

// The record an automatic check leaves, whatever its outcome: when no check date was ever
// written (or it does not read as a date), the options are first set to a check every 7 days;
// then today becomes the last check date. Throws EKovaError when the file cannot be written.
void RecordAutomaticUpdateCheck(const QDate& today);
