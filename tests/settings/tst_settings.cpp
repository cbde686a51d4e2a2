/*
 * Tests the settings file. CreateDefaultSettings writes first-run defaults only when no file
 * exists. The Load and Read functions fall back to their defaults when a key is missing or
 * unreadable. SaveLogoPath updates both the file and the global LogoPathName, which LoadLogoPath
 * and LoadDocumentSettings also set. init() deletes the file before each test, so every test
 * starts with no settings. The tests also check that files saved on Windows, with CRLF line ends
 * and a single-byte code page, are read and extended as they stand.
 */
#include "common/Folders.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/Throws.h"

namespace {

QByteArrayList NonBlankLines(const QString& path)
{
    // Splitting on '\n' and dropping empty lines makes blank lines between sections irrelevant; a
    // '\r' would stay at the end of its line.
    QByteArrayList lines = ReadAllOrMarker(path).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test so that the folder of SettingsFilePath exists.
    void initTestCase() { CreateWorkingFolders(); }

    void init()
    {
        QFile::remove(SettingsFilePath());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void firstCreationWritesExactlyFiveEntries()
    {
        CreateDefaultSettings();
        const QByteArray year = QByteArray::number(QDate::currentDate().year());
        // The file holds exactly these eight non-blank lines, in this order: three section headers
        // and five keys, with Header empty and no fontsize.
        QCOMPARE(
            NonBlankLines(SettingsFilePath()),
            (QByteArrayList{
                "[Main]", "MyPlansFolder=" + DefaultPlansFolder().toUtf8(), "[Document]", "Header=",
                "Footer1=Produced by KOVA software from Vantrel. More tools "
                "available from https://www.vantrel.example/",
                "Footer2=Copyright \xC2\xA9 2005-" + year + " Vantrel. All rights reserved.",
                "[Logo]", "logoPathName=sample"}));
    }

    void existingSettingsFileIsNeverTouched()
    {
        QVERIFY(WriteAll(SettingsFilePath(), "[Document]\nfontsize=2\n"));
        CreateDefaultSettings();
        // An existing file is left byte for byte, even when it lacks every default key.
        QCOMPARE(ReadAllOrMarker(SettingsFilePath()), QByteArray("[Document]\nfontsize=2\n"));
    }

    void readersAfterFirstCreation()
    {
        CreateDefaultSettings();
        const TDocumentSettings document = LoadDocumentSettings();
        // First creation writes no fontsize, so the reader's default of 1 applies.
        QCOMPARE(document.fontSize, 1);
        QCOMPARE(document.header, QString());
        QVERIFY(document.footer1.startsWith(QStringLiteral("Produced by KOVA")));
        QCOMPARE(document.footer2, CopyrightNotice());
        LoadLogoPath();
        QCOMPARE(LogoPathName, QStringLiteral("sample"));
        QCOMPARE(ReadMyPlansFolder(), DefaultPlansFolder());
        const TSettingsFile settings;
        // The Update keys are never written at first creation, so the readers return the defaults
        // they were given, true and -1.
        QCOMPARE(settings.readBool(SettingsKeys::Update, SettingsKeys::UpdateOn, true), true);
        QCOMPARE(settings.readInteger(SettingsKeys::Update, SettingsKeys::UpdateEveryNo, -1), -1);
    }

    // The preferences write header, footer1 and footer2: the same keys as Header, Footer1, Footer2.
    void preferencesUpdateTheFirstCreationKeys()
    {
        CreateDefaultSettings();
        TSettingsFile settings;
        settings.writeString(SettingsKeys::Document, SettingsKeys::Header, QStringLiteral("H"));
        settings.writeString(SettingsKeys::Document, SettingsKeys::Footer1, QStringLiteral("F1"));
        settings.writeString(SettingsKeys::Document, SettingsKeys::Footer2, QStringLiteral("F2"));
        settings.writeInteger(SettingsKeys::Document, SettingsKeys::FontSize, 2);
        const QByteArrayList lines = NonBlankLines(SettingsFilePath());
        // mid(2, 5) skips "[Main]" and MyPlansFolder. The three keys are updated in place, and
        // fontsize is added at the end of [Document], before [Logo].
        QCOMPARE(lines.mid(2, 5), (QByteArrayList{"[Document]", "Header=H", "Footer1=F1",
                                                  "Footer2=F2", "fontsize=2"}));
        const TDocumentSettings document = LoadDocumentSettings();
        QCOMPARE(document.fontSize, 2);
        QCOMPARE(document.header, QStringLiteral("H"));
        QCOMPARE(document.footer1, QStringLiteral("F1"));
        QCOMPARE(document.footer2, QStringLiteral("F2"));
    }

    // One read gives the whole value, and leaves the same logo in LogoPathName.
    void documentSettingsValue()
    {
        // init() removed the file, so these writes create it without any defaults.
        TSettingsFile settings;
        // A stored 0 is read back as 0, so the default of 1 applies only to a missing or
        // unreadable value.
        settings.writeInteger(SettingsKeys::Document, SettingsKeys::FontSize, 0);
        settings.writeString(SettingsKeys::Document, SettingsKeys::Header, QStringLiteral("H"));
        settings.writeString(SettingsKeys::Document, SettingsKeys::Footer1, QStringLiteral("F1"));
        settings.writeString(SettingsKeys::Document, SettingsKeys::Footer2, QStringLiteral("F2"));
        settings.writeString(SettingsKeys::Logo, SettingsKeys::LogoPathName,
                             QStringLiteral("/pictures/logo ä.png"));
        const TDocumentSettings read = LoadDocumentSettings();
        QCOMPARE(read.fontSize, 0);
        QCOMPARE(read.header, QStringLiteral("H"));
        QCOMPARE(read.footer1, QStringLiteral("F1"));
        QCOMPARE(read.footer2, QStringLiteral("F2"));
        QCOMPARE(read.logoPathName, QStringLiteral("/pictures/logo ä.png"));
        // Loading the document settings also sets the global LogoPathName.
        QCOMPARE(LogoPathName, read.logoPathName);
    }

    // A file seeded or edited on Windows, in its code page, with an indented header.
    void readersTakeAWindowsFileAsItStands()
    {
        // Every line ends in CRLF and the bytes above 0x7F are in a single-byte code page, not
        // UTF-8; the header's leading spaces must survive the read.
        QVERIFY(WriteAll(SettingsFilePath(), "[Main]\r\nMyPlansFolder=/home/zo\xEB/Plans\r\n"
                                             "[Document]\r\nHeader=   Caf\xE9 \x93"
                                             "Chez Zo\xEB\x94\r\n"
                                             "Footer1=Fresh \x97 daily\r\n"
                                             "Footer2=Copyright \xA9 2005\r\nfontsize=2\r\n"
                                             "[Logo]\r\nlogoPathName=/home/zo\xEB/logo.bmp\r\n"));
        const TDocumentSettings read = LoadDocumentSettings();
        QCOMPARE(read.header, QStringLiteral("   Café “Chez Zoë”"));
        QCOMPARE(read.footer1, QStringLiteral("Fresh — daily"));
        QCOMPARE(read.footer2, QStringLiteral("Copyright © 2005"));
        QCOMPARE(read.fontSize, 2);
        QCOMPARE(read.logoPathName, QStringLiteral("/home/zoë/logo.bmp"));
        QCOMPARE(ReadMyPlansFolder(), QStringLiteral("/home/zoë/Plans"));
    }

    void logoPickedIntoAWindowsFileIsStoredInIt()
    {
        // A Windows file without a [Logo] section.
        const QByteArray before = "[Document]\r\nFooter2=Copyright \xA9 2005\r\n";
        QVERIFY(WriteAll(SettingsFilePath(), before));
        SaveLogoPath(QStringLiteral("/home/zoë/logo.bmp"));
        // The existing bytes stay unchanged; the new section follows a blank line, uses CRLF and
        // stores the path in the file's own code page.
        QCOMPARE(ReadAllOrMarker(SettingsFilePath()),
                 before + "\r\n[Logo]\r\nlogoPathName=/home/zo\xEB/logo.bmp\r\n");
        LogoPathName.clear();
        LoadLogoPath();
        QCOMPARE(LogoPathName, QStringLiteral("/home/zoë/logo.bmp"));
    }

    void readersFallBackToTheirDefaults()
    {
        // "large" is no number, so fontsize falls back to 1, and the missing logo key overwrites
        // the stale global with an empty path.
        QVERIFY(WriteAll(SettingsFilePath(), "[Document]\nfontsize=large\n"));
        LogoPathName = QStringLiteral("stale");
        const TDocumentSettings document = LoadDocumentSettings();
        LoadLogoPath();
        QCOMPARE(document.fontSize, 1);
        QCOMPARE(document.header, QString());
        QCOMPARE(LogoPathName, QString());
        QCOMPARE(ReadMyPlansFolder(), DefaultPlansFolder());
        QCOMPARE(ReadUpdateServer(), QStringLiteral("https://update.vantrel.example"));
    }

    void updateServerCanBePointedElsewhere()
    {
        // The [update] section's server key takes the place of the default server.
        QVERIFY(WriteAll(SettingsFilePath(), "[update]\nserver=http://127.0.0.1:8080\n"));
        QCOMPARE(ReadUpdateServer(), QStringLiteral("http://127.0.0.1:8080"));
    }

    void saveLogoPath()
    {
        SaveLogoPath(QStringLiteral("/pictures/logo ä.jpg"));
        QCOMPARE(LogoPathName, QStringLiteral("/pictures/logo ä.jpg"));
        LogoPathName.clear();
        LoadLogoPath();
        QCOMPARE(LogoPathName, QStringLiteral("/pictures/logo ä.jpg"));
        // An empty path is stored and read back as empty, not replaced by "sample".
        SaveLogoPath(QString());
        LoadLogoPath();
        QCOMPARE(LogoPathName, QString());
    }

    void failedLogoSaveKeepsTheValueInMemory_data()
    {
        QTest::addColumn<bool>("takenByFolder");
        QTest::newRow("file name taken by a folder") << true;
        QTest::newRow("file that is not text") << false;
    }

    void failedLogoSaveKeepsTheValueInMemory()
    {
        QFETCH(bool, takenByFolder);
        // The explicit length of 22 keeps the NUL byte: "[Logo]\n" is 7 bytes, "logoPathName=" 13,
        // then NUL and '\n'; a plain char* would stop at the NUL.
        const QByteArray notText("[Logo]\nlogoPathName=\0\n", 22);
        if (takenByFolder)
            QDir().mkpath(SettingsFilePath());
        else
            QVERIFY(WriteAll(SettingsFilePath(), notText));
        LogoPathName = QStringLiteral("sample");
        // A failed save throws this message and leaves the previous value in LogoPathName.
        QCOMPARE(ThrownMessage([] { SaveLogoPath(QStringLiteral("/x.jpg")); }),
                 QStringLiteral("Unable to write to %1").arg(SettingsFilePath()));
        QCOMPARE(LogoPathName, QStringLiteral("sample"));
        // A file that is not text is left unchanged rather than rewritten.
        if (!takenByFolder)
            QCOMPARE(ReadAllOrMarker(SettingsFilePath()), notText);
        // This removes the folder case; in the file case rmdir simply fails, and init() deletes
        // the file before the next test.
        QDir().rmdir(SettingsFilePath());
    }

    void copyrightNotice()
    {
        // The years run from 2005 to the current year, with the © sign as U+00A9.
        QCOMPARE(CopyrightNotice(),
                 QStringLiteral("Copyright \u00A9 2005-%1 Vantrel. All rights reserved.")
                     .arg(QDate::currentDate().year()));
    }
};

KOVA_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
