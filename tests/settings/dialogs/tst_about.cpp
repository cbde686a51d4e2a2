/*
 * Tests for the about box and the build time it shows. Locale-based formatting is checked first:
 * the long time format, and how FormatBuildTime drops a midnight time and converts UTC to local
 * time. Then the box itself is checked: its title, fixed size, labels, picture, the link's hand
 * cursor and click handling, and the OK button. Several tests change the default locale, and
 * cleanup resets it after each one.
 */
#include "common/MakerInfo.h"
#include "settings/BuildTime.h"
#include "settings/dialogs/AboutBox.h"
#include "tests/support/TestHome.h"

#include <QLabel>
#include <QPushButton>

// The about box and the build line it shows.
class TestAbout : public QObject
{
    Q_OBJECT

private:
    // Looks up the label by object name. A missing label gives a placeholder naming it, so
    // QCOMPARE reports which label was absent instead of dereferencing null.
    static QString labelText(const QWidget& box, const char* name)
    {
        const auto* label = box.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
    }

private slots:
    // Runs after every test function. Resetting to the C locale stops a default set by one test
    // from changing the next test's expected strings.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Each row pairs a locale name with the time format LongTimeFormat must return for it. No
    // expected format has a zone field.
    void longTimeFormatLeavesOutTheZone_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::newRow("nominal: English (United Kingdom)") << "en_GB"
                                                           << "HH:mm:ss";
        QTest::newRow("nominal: English (United States)") << "en_US"
                                                          << "h:mm:ss AP";
        QTest::newRow("German") << "de_DE"
                                << "HH:mm:ss";
    }

    void longTimeFormatLeavesOutTheZone()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QCOMPARE(LongTimeFormat(QLocale(locale)), format);
    }

    void buildTime_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("modified");
        QTest::addColumn<QString>("shown");
        // Every row uses the same day, so only the time and the locale decide whether a time part
        // appears and how it is written.
        const QDate day(2005, 12, 14);
        QTest::newRow("nominal: afternoon, United Kingdom")
            << "en_GB" << QDateTime(day, QTime(13, 45, 30)) << "14/12/2005 13:45:30";
        QTest::newRow("nominal: afternoon, United States, year widened")
            << "en_US" << QDateTime(day, QTime(13, 45, 30)) << "12/14/2005 1:45:30 PM";
        QTest::newRow("midnight leaves the time out")
            << "en_GB" << QDateTime(day, QTime(0, 0)) << "14/12/2005";
        // 400 ms past midnight still shows the date alone, so milliseconds are ignored; the next
        // row, at 00:00:01, keeps the time.
        QTest::newRow("within the first second counts as midnight")
            << "en_GB" << QDateTime(day, QTime(0, 0, 0, 400)) << "14/12/2005";
        QTest::newRow("one second after midnight keeps the time")
            << "en_GB" << QDateTime(day, QTime(0, 0, 1)) << "14/12/2005 00:00:01";
        QTest::newRow("one second before midnight")
            << "en_GB" << QDateTime(day, QTime(23, 59, 59)) << "14/12/2005 23:59:59";
    }

    void buildTime()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, modified);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(FormatBuildTime(modified), shown);
    }

    // The UTC equivalent of local 09:30:05 must still print as 09:30:05, so FormatBuildTime
    // converts to local time before formatting.
    void buildTimeIsShownInLocalTime()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        const QDateTime local(QDate(2005, 12, 14), QTime(9, 30, 5));
        QCOMPARE(FormatBuildTime(local.toUTC()), QStringLiteral("14/12/2005 09:30:05"));
    }

    void boxShowsDescriptionVersionAndBuild()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        TfrmAboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral(" About KOVA (Tarvenor)"));
        QCOMPARE(box.size(), QSize(442, 312));
        QCOMPARE(labelText(box, "appName"), QStringLiteral("Tarvenor (KOVA)"));
        QCOMPARE(labelText(box, "version"), QStringLiteral("Version 1.2.0.0"));
        // The expected text is built with the same formatter under the en_GB default set above, so
        // this checks the label's prefix and source, not a fixed date.
        QCOMPARE(labelText(box, "Build"),
                 QStringLiteral("Build: ") + FormatBuildTime(ProgramBuildTime()));
        QVERIFY(ProgramBuildTime().isValid());
        QCOMPARE(labelText(box, "lblAboutBoxVisit1"),
                 QStringLiteral("Visit the Vantrel web site at:"));
        QCOMPARE(labelText(box, "lblAboutBoxVisit2"), QString::fromUtf8(MakerInfo::WebSite));
        const auto* picture = box.findChild<QLabel*>(QStringLiteral("imgAbout"));
        QVERIFY(picture);
        QCOMPARE(picture->geometry(), QRect(0, 0, 164, 314));
        QCOMPARE(picture->pixmap().deviceIndependentSize(), QSizeF(164, 314));
    }

    void linkOpensTheMakersSiteWithTheHandPointer()
    {
        QStringList opened;
        // The second argument receives the link target in place of opening it. The lambda records
        // each target so clicks can be counted.
        TfrmAboutBox box(nullptr, [&opened](const QString& target) { opened << target; });
        box.show();
        auto* link = box.findChild<QLabel*>(QStringLiteral("lblAboutBoxVisit2"));
        QVERIFY(link);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(opened, QStringList{QString::fromUtf8(MakerInfo::WebSite)});
        // A right click must not open the site again, so the list stays at one entry.
        QTest::mouseClick(link, Qt::RightButton, {}, QPoint(4, 4));
        QCOMPARE(opened.size(), 1);
    }

    void okClosesTheBox()
    {
        TfrmAboutBox box;
        box.show();
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("btnOK"));
        QVERIFY(ok);
        // As the default button, OK is the one that Enter triggers.
        QVERIFY(ok->isDefault());
        ok->click();
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QVERIFY(!box.isVisible());
    }
};

KOVA_TEST_MAIN(TestAbout)
#include "tst_about.moc"
