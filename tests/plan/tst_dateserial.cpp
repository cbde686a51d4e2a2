/*
 * Data-driven Qt Test checks for serial day numbers, where the whole part counts days from 30
 * December 1899 and the fraction is the time of day. Each `_data` slot fills a table, and QTest
 * then runs the slot of the same name once per row, reading the columns by name with QFETCH. The
 * tests cover writing a serial as locale text and reading it back, the message raised for text
 * that is not a number, and conversion between serials and dates or date-times. Together the rows
 * pin down the rounding, separator and negative-serial rules that all of these functions must
 * agree on.
 */
#include "plan/DateSerial.h"
#include "tests/support/TestHome.h"
#include "tests/support/Throws.h"

#include <limits>

class TestDateSerial : public QObject
{
    Q_OBJECT

private slots:
    void serialToText_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // 14.5 / 24 is 0.604166…, so the exact serial has a repeating fraction. Fifteen
        // significant digits (5 before the point, 10 after) round it to 46005.6041666667, as the
        // row below expects.
        const double halfPastTwo = 46005 + 14.5 / 24;
        QTest::newRow("nominal: whole day") << 46005.0 << "en_GB"
                                            << "46005";
        QTest::newRow("nominal: noon") << 46005.5 << "en_GB"
                                       << "46005.5";
        // The locale chooses only the decimal separator: de_DE writes a comma where en_GB writes a
        // point.
        QTest::newRow("nominal: noon, comma locale") << 46005.5 << "de_DE"
                                                     << "46005,5";
        QTest::newRow("nominal: 15 significant digits") << halfPastTwo << "en_GB"
                                                        << "46005.6041666667";
        QTest::newRow("nominal: zero") << 0.0 << "de_DE"
                                       << "0";
        // Although en_US groups thousands, the text must carry no group separators, so it can be
        // parsed back.
        QTest::newRow("nominal: no thousands separator") << 2958465.0 << "en_US"
                                                         << "2958465";
        QTest::newRow("robustness: negative with fraction") << -1.25 << "en_GB"
                                                            << "-1.25";
        // 1/86400 is 1.1574…e-5. It must come out in fixed notation with 15 significant digits,
        // not in exponent form.
        QTest::newRow("robustness: first second after the epoch stays fixed")
            << 1.0 / 86400 << "en_GB"
            << "0.0000115740740740741";
        QTest::newRow("robustness: last second of 9999") << 2958465 + 86399.0 / 86400 << "en_GB"
                                                         << "2958465.99998843";
        QTest::newRow("robustness: first second of 1601") << -109205 + 1.0 / 86400 << "en_GB"
                                                          << "-109204.999988426";
        // 0.1 + 0.2 is stored as 0.30000000000000004. Rounding to 15 significant digits drops the
        // stray bits, and trailing zeros are not written.
        QTest::newRow("robustness: binary fraction rounded") << 0.1 + 0.2 << "en_GB"
                                                             << "0.3";
        QTest::newRow("robustness: large value without exponent") << 1e20 << "en_GB"
                                                                  << "100000000000000000000";
    }

    void serialToText()
    {
        QFETCH(double, serial);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        // The expected text shows the locale settles the decimal separator.
        QCOMPARE(SerialToText(serial, QLocale(locale)), text);
    }

    void textToSerial_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("serial");
        QTest::newRow("nominal: whole") << "46005" << 46005.0;
        QTest::newRow("nominal: point") << "46005.5" << 46005.5;
        // TextToSerial takes no locale, so a comma and a point must both be read as the decimal
        // separator.
        QTest::newRow("nominal: comma") << "46005,5" << 46005.5;
        QTest::newRow("nominal: negative") << "-1.25" << -1.25;
        QTest::newRow("nominal: 15 digits") << "46005.6041666667" << 46005.6041666667;
        QTest::newRow("robustness: surrounding spaces") << " 46005 " << 46005.0;
        QTest::newRow("robustness: exponent") << "1E3" << 1000.0;
    }

    void textToSerial()
    {
        QFETCH(QString, text);
        QFETCH(double, serial);
        QCOMPARE(TextToSerial(text), serial);
    }

    void textThatIsNotANumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("robustness: letters") << "abc";
        QTest::newRow("robustness: empty") << "";
        QTest::newRow("robustness: trailing letters") << "46005x";
        QTest::newRow("robustness: two separators") << "46005,5.5";
        // Group separators are refused, so "46,005.5" is not read as a comma decimal followed by
        // more text.
        QTest::newRow("robustness: thousands separator") << "46,005.5";
        QTest::newRow("robustness: infinity") << "inf";
        QTest::newRow("robustness: not a number") << "nan";
    }

    void textThatIsNotANumber()
    {
        QFETCH(QString, text);
        // The expected message quotes the input exactly as given, so the empty row expects `''`.
        QCOMPARE(ThrownMessage([&] { TextToSerial(text); }),
                 QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }

    void roundTripThroughText()
    {
        // Each value is written with German's comma and parsed back. The comparison uses 15
        // significant digits because the text carries no more than that.
        for (double serial : {46005.6041666667, -109205.5, 12345.000011574, 0.75}) {
            const double back = TextToSerial(SerialToText(serial, QLocale(QLocale::German)));
            QCOMPARE(QString::number(back, 'g', 15), QString::number(serial, 'g', 15));
        }
    }

    void dates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("serial");
        // Serial 0 is midnight at the start of the epoch day, and one day earlier is -1.
        QTest::newRow("nominal: epoch") << QDate(1899, 12, 30) << 0.0;
        QTest::newRow("nominal: 14 December 2025") << QDate(2025, 12, 14) << 46005.0;
        QTest::newRow("nominal: before the epoch") << QDate(1899, 12, 29) << -1.0;
        QTest::newRow("nominal: 1 January 1601") << QDate(1601, 1, 1) << -109205.0;
    }

    void dates()
    {
        QFETCH(QDate, date);
        QFETCH(double, serial);
        QCOMPARE(DateToSerial(date), serial);
        // A whole-number serial must map to midnight of its date.
        QCOMPARE(SerialToDateTime(serial), QDateTime(date, QTime(0, 0)));
    }

    void timeOfDay_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::newRow("nominal: 14:30")
            << 46005 + 14.5 / 24 << QDateTime(QDate(2025, 12, 14), QTime(14, 30));
        // This 15-digit value lies about three microseconds past exact 14:30, yet the result must
        // still be exactly 14:30.
        QTest::newRow("nominal: rounded to 15 digits")
            << 46005.6041666667 << QDateTime(QDate(2025, 12, 14), QTime(14, 30));
        // The whole part -1 gives the day and the fraction 0.25 gives 06:00 forward from midnight,
        // not -2 + 0.75 (18:00 on 28 December).
        QTest::newRow("robustness: negative serial keeps its time forward")
            << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
        // Any serial that cannot become a date, such as NaN or one far past year 9999, must give
        // an invalid QDateTime.
        QTest::newRow("robustness: not finite")
            << std::numeric_limits<double>::quiet_NaN() << QDateTime();
        QTest::newRow("robustness: beyond 9999") << 1e12 << QDateTime();
    }

    void timeOfDay()
    {
        QFETCH(double, serial);
        QFETCH(QDateTime, dateTime);
        QCOMPARE(SerialToDateTime(serial), dateTime);
    }

    void dayAtATimeOfDay_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("serial");
        QTest::newRow("nominal: noon") << QDate(2025, 12, 14) << 0.5 << 46005.5;
        QTest::newRow("nominal: the epoch's morning") << QDate(1899, 12, 30) << 0.25 << 0.25;
        // Before the epoch, the time of day is added away from zero: -1 and 0.25 make -1.25,
        // mirroring the row at 127.
        QTest::newRow("robustness: before the epoch the time counts away from it")
            << QDate(1899, 12, 29) << 0.25 << -1.25;
        QTest::newRow("robustness: whole day before the epoch")
            << QDate(1899, 12, 28) << 0.0 << -2.0;
    }

    void dayAtATimeOfDay()
    {
        QFETCH(QDate, date);
        QFETCH(double, time);
        QFETCH(double, serial);
        QCOMPARE(DateToSerial(date, time), serial);
        // TimeOfDay must return the fraction's size without its sign: 0.25 for -1.25.
        QCOMPARE(TimeOfDay(serial), time);
        QCOMPARE(SerialToDateTime(serial).date(), date);
    }

    void todayHasNoTime()
    {
        const double today = TodaySerial();
        // TodaySerial must carry no time part, and it must map back to the current date.
        QCOMPARE(today, std::trunc(today));
        QCOMPARE(SerialToDateTime(today).date(), QDate::currentDate());
    }
};

KOVA_TEST_MAIN(TestDateSerial)
#include "tst_dateserial.moc"
