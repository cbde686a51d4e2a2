/*
 * Checks two version helpers against fixed tables. One reads each named field of the program's
 * version record. The other decides whether a candidate version string is newer than the current
 * one. Each test slot takes its rows from the matching _data slot. QFETCH pulls one row at a time,
 * and QCOMPARE checks the helper's answer for that row.
 */
#include "settings/VersionInfo.h"
#include "tests/support/TestHome.h"

class TestVersionInfo : public QObject
{
    Q_OBJECT

private slots:
    void versionRecord_data()
    {
        QTest::addColumn<TVersionType>("type");
        QTest::addColumn<QString>("value");
        // Each row pairs one record field with the exact text expected back, so a change to any
        // field's text fails only that row.
        QTest::newRow("nominal: CompanyName") << TVersionType::vtCompanyName << "Vantrel";
        QTest::newRow("nominal: FileDescription")
            << TVersionType::vtFileDescription << "Tarvenor (KOVA)";
        // The record is made from the build's project version; both say the same number.
        QTest::newRow("nominal: FileVersion")
            << TVersionType::vtFileVersion << QStringLiteral(KOVA_PROJECT_VERSION);
        QTest::newRow("nominal: InternalName") << TVersionType::vtInternalName << "Tarvenor (KOVA)";
        QTest::newRow("nominal: LegalCopyright")
            << TVersionType::vtLegalCopyright << QStringLiteral("Copyright \u00A9 2005 Vantrel");
        QTest::newRow("nominal: LegalTradeMark") << TVersionType::vtLegalTradeMark << "";
        QTest::newRow("nominal: OriginalFileName")
            << TVersionType::vtOriginalFileName << "KOVA.EXE";
        QTest::newRow("nominal: ProductName") << TVersionType::vtProductName << "Tarvenor (KOVA)";
        // Product version is stored as a pointer to the file version, and the helper returns it as
        // that literal text rather than as a number.
        QTest::newRow("nominal: ProductVersion")
            << TVersionType::vtProductVersion << "see FileVersion";
        QTest::newRow("nominal: Comments") << TVersionType::vtComments << "1 December 2005";
    }

    void versionRecord()
    {
        QFETCH(TVersionType, type);
        QFETCH(QString, value);
        // A field that is present but empty must come back as an empty string.
        QCOMPARE(ReadVersionInfo(type), value);
    }

    void isNewerVersion_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        // Versions are dot-separated numeric parts compared from the left, and the first part that
        // differs decides the result.
        QTest::newRow("nominal: minor step") << "1.3.0.0"
                                             << "1.2.0.0" << true;
        QTest::newRow("nominal: last part") << "1.2.0.1"
                                            << "1.2.0.0" << true;
        // Equal versions are not newer, so the comparison is strict.
        QTest::newRow("nominal: same") << "1.2.0.0"
                                       << "1.2.0.0" << false;
        QTest::newRow("nominal: decided by the first part") << "2.0"
                                                            << "1.2.0.0" << true;
        // Running out of parts while all earlier parts are equal gives false, in either direction,
        // as the next robustness row shows.
        QTest::newRow("nominal: shorter, same leading parts") << "1.2"
                                                              << "1.2.0.0" << false;
        QTest::newRow("nominal: not a number") << "1.x.0.0"
                                               << "1.2.0.0" << false;
        QTest::newRow("nominal: older") << "1.1.9.9"
                                        << "1.2.0.0" << false;
        // Parts are compared as integers: 10 > 9, although "10" < "9" as text.
        QTest::newRow("nominal: numbers, not text") << "1.10.0.0"
                                                    << "1.9.0.0" << true;
        QTest::newRow("nominal: single numbers") << "3"
                                                 << "2" << true;
        QTest::newRow("robustness: longer, same leading parts") << "1.2.0.0.1"
                                                                << "1.2.0.0" << false;
        // Parsing stops once a part has decided, so the bad "x" after 2 > 1 is never read.
        QTest::newRow("robustness: bad part after the deciding one") << "2.x"
                                                                     << "1.2.0.0" << true;
        // A current version that cannot be parsed makes every candidate count as not newer.
        QTest::newRow("robustness: bad own version") << "1.3.0.0"
                                                     << "1.y.0.0" << false;
        QTest::newRow("robustness: empty") << ""
                                           << "1.2.0.0" << false;
        // An empty part between dots counts as unparseable, the same as a letter.
        QTest::newRow("robustness: empty part") << "1..0.0"
                                                << "1.2.0.0" << false;
        // A part too large to hold as a number is treated as unparseable, not as a very large
        // version.
        QTest::newRow("robustness: huge part") << "1.99999999999999999999.0.0"
                                               << "1.2.0.0" << false;
        // Surrounding whitespace, as in text fetched from a server, is ignored before parsing.
        QTest::newRow("robustness: server text with spaces") << " 1.3.0.0 "
                                                             << "1.2.0.0" << true;
    }

    void isNewerVersion()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(IsNewerVersion(candidate, current), newer);
    }
};

KOVA_TEST_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
