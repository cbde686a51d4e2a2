#include "plan/DateSerial.h"

#include <cmath>

namespace {
const QDate epoch(1899, 12, 30);
}

double DateToSerial(const QDate& date)
{
    return static_cast<double>(epoch.daysTo(date));
}

QDateTime SerialToDateTime(double serial)
{
    const double days = std::floor(serial);
    const qint64 msecs = std::llround((serial - days) * 86400000.0);
    return QDateTime(epoch.addDays(static_cast<qint64>(days)), QTime(0, 0)).addMSecs(msecs);
}

double TodaySerial()
{
    return DateToSerial(QDate::currentDate());
}
