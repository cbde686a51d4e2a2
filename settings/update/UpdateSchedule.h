#pragma once

#include <QDate>
#include <QString>

// The update options of the settings file, as the start-up decision reads them.
struct TUpdateSchedule
{
    bool updateOn = true;     // check automatically at all
    bool updateEvery = false; // at every start, rather than every updateEveryNo days
    int updateEveryNo = -1;
    QDate lastCheck; // the day of the last automatic check; invalid when never checked
};

// UpdateLastCheck as the settings file may hold it: in the current short date format, in the
// locale's own short format with a two-digit year (as earlier releases wrote it) or in ISO form
// (2026-12-16). An invalid date when it is none of these.
QDate ParseLastCheckDate(const QString& text);

// The options from the settings file with the start-up defaults: a missing UpdateEveryNo reads
// -1, and a missing or unreadable UpdateLastCheck means that no automatic check has run yet.
TUpdateSchedule ReadUpdateSchedule();

// Whether the start-up decision arms the automatic check: a check is due when none has run yet,
// or on the day when updateEveryNo whole days have passed since the last one, or later.
bool IsUpdateCheckDue(const TUpdateSchedule& schedule, const QDate& today);

// The record an automatic check leaves, whatever its outcome: options that the file does not hold
// yet get their first values (a check every 7 days); the user's own choices are kept. Then today
// becomes the last check date. Throws EKovaError when the file cannot be written.
void RecordAutomaticUpdateCheck(const QDate& today);
