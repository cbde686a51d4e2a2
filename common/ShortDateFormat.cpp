/*
 * Widens the two-digit year in the locale's short date format to four digits.
 */
#include "common/ShortDateFormat.h"

#include <QLocale>
#include <QRegularExpression>

QString ShortDateFormat()
{
    // The lookarounds match only a lone "yy", so a "yyyy" already present is left as it is.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return QLocale().dateFormat(QLocale::ShortFormat).replace(twoDigitYear, QStringLiteral("yyyy"));
}
