#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// Dates are day serial numbers: whole days since 30 December 1899, the fraction being the time
// of day (so 0 is 30 December 1899, midnight, and -1.25 is 29 December 1899, 06:00).

// The serial of a day at a time of day (a fraction of a day, 0 up to 1). Before the epoch the
// time counts away from it as the days do: 29 December 1899, 06:00 is -1.25.
double DateToSerial(const QDate& date, double timeOfDay = 0);
// The time of day of a serial as SerialToDateTime reads it, a fraction of a day: 0.25 for both
// 1.25 and -1.25; 0 for a serial that is not finite.
double TimeOfDay(double serial);
// Local date and time of a serial, to the millisecond; invalid when the serial is not finite or
// lies outside the years 1 to 9999.
QDateTime SerialToDateTime(double serial);
// Today, without a time of day.
double TodaySerial();

// The serial as decimal text: at most 15 significant digits in fixed notation, no thousands
// separators, trailing zeros dropped, and the locale's decimal separator only where there is a
// fraction (46005, 46005.5 or 46005,5, 46005.6041666667).
QString SerialToText(double serial, const QLocale& locale = QLocale());
// Reads decimal text written by SerialToText under any locale: either "." or "," is taken as the
// decimal separator. Throws EKovaError "'<text>' is not a valid floating point value" otherwise.
double TextToSerial(const QString& text);
