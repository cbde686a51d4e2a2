/*
 * Converts between dates and day serials counted from 30 December 1899, and between serials and
 * decimal text. DateToSerial and SerialToDateTime both rely on TimeOfDay's rule that the fraction
 * is the time of day, measured away from the epoch even for negative serials. SerialToText rounds
 * to 15 significant digits and writes them in fixed notation; TextToSerial reads that text back
 * with either decimal separator.
 */
#include "plan/DateSerial.h"

#include "common/KovaError.h"

#include <cmath>

namespace {

const QDate SerialEpoch(1899, 12, 30);
constexpr double MillisecondsPerDay = 86400000.0;
constexpr int SignificantDigits = 15;
// Serials of 1 January 0001 and 31 December 9999.
constexpr double FirstSerial = -693593.0;
constexpr double LastSerial = 2958466.0;

} // namespace

double DateToSerial(const QDate& date, double timeOfDay)
{
    const double days = double(SerialEpoch.daysTo(date));
    // Before the epoch the time is subtracted: 29 December 1899 at 06:00 gives days -1 and returns
    // -1.25.
    return days < 0 ? days - timeOfDay : days + timeOfDay;
}

double TimeOfDay(double serial)
{
    return std::isfinite(serial) ? std::fabs(serial - std::trunc(serial)) : 0;
}

QDateTime SerialToDateTime(double serial)
{
    // FirstSerial itself is accepted, but LastSerial and anything above it give an invalid
    // QDateTime.
    if (!std::isfinite(serial) || serial < FirstSerial || serial >= LastSerial)
        return {};
    // The whole part counts days from the epoch; the fraction is the time of that day, also for
    // negative serials (-1.25 is one day back, a quarter into it).
    const double days = std::trunc(serial);
    // A fraction within half a millisecond of 1 rounds to 86400000, and addMSecs carries it into
    // the next date.
    const qint64 milliseconds = std::llround(TimeOfDay(serial) * MillisecondsPerDay);
    const QDate date = SerialEpoch.addDays(qint64(days));
    return QDateTime(date, QTime(0, 0)).addMSecs(milliseconds);
}

double TodaySerial()
{
    return DateToSerial(QDate::currentDate());
}

QString SerialToText(double serial, const QLocale& locale)
{
    if (serial == 0 || !std::isfinite(serial))
        return QStringLiteral("0");
    // Round to 15 significant digits first, then lay the digits out without an exponent.
    const QString scientific = QString::number(serial, 'e', SignificantDigits - 1);
    const qsizetype exponentAt = scientific.indexOf(u'e');
    const int exponent = scientific.mid(exponentAt + 1).toInt();
    QString digits = scientific.left(exponentAt);
    const bool negative = digits.startsWith(u'-');
    digits.remove(u'-').remove(u'.');
    while (digits.endsWith(u'0'))
        digits.chop(1);

    QString whole, fraction;
    if (exponent >= 0) {
        whole = digits.left(exponent + 1).leftJustified(exponent + 1, u'0');
        fraction = digits.mid(exponent + 1);
    } else {
        whole = QStringLiteral("0");
        // For 0.001 the exponent is -3 and the digits are "1", so the fraction becomes "00"
        // followed by "1", giving "0.001".
        fraction = QString(-exponent - 1, u'0') + digits;
    }
    QString text = negative ? QStringLiteral("-") + whole : whole;
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    return text;
}

double TextToSerial(const QString& text)
{
    QString plain = text.trimmed();
    // Turning "," into "." lets text such as "46005,5" parse under the C locale.
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        throw EKovaError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}
