/*
 * Checks that ShortDateFormat follows the default QLocale's short date format with a four-digit
 * year. en_GB's pattern is kept, while the two-digit years of en_US and de_DE come back widened to
 * yyyy.
 */
#include "common/ShortDateFormat.h"
#include "tests/support/TestHome.h"

#include <QLocale>

class TestShortDateFormat : public QObject
{
    Q_OBJECT

private slots:
    void shortDateFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::newRow("nominal: four-digit year kept") << "en_GB"
                                                       << "dd/MM/yyyy";
        QTest::newRow("nominal: two-digit year widened") << "en_US"
                                                         << "M/d/yyyy";
        QTest::newRow("nominal: Germany widened") << "de_DE"
                                                  << "dd.MM.yyyy";
    }

    void shortDateFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        // ShortDateFormat takes no locale, so the default is set first; it stays set for the rows
        // after this one.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(ShortDateFormat(), format);
    }
};

KOVA_TEST_MAIN(TestShortDateFormat)
#include "tst_shortdateformat.moc"
