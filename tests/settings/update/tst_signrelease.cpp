/*
 * Runs the release-signing shell script as a child process and checks that what it signs, the
 * program's setup verification accepts. initTestCase has the script make a new key in a temporary
 * folder, reads the 32-byte public key from the hex bytes it prints, and installs it with
 * OverrideSetupPublicKey, so every later verification in the process uses the script's key.
 * signedReleaseIsAccepted signs a setup file and checks three verdicts. refusals passes bad
 * arguments and requires the script to fail without leaving a manifest, or a key inside the source
 * tree.
 */
#include "common/Folders.h"
#include "settings/update/SetupVerification.h"
#include "settings/update/UpdateFiles.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestMakerKey.h"

#include <QProcess>
#include <QRegularExpression>

// The maker's release signing (scripts/sign-release) against the program's verification: what
// the script signs, the program accepts.
class TestSignRelease : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keys; // outside the source tree, as the maker's key must be

    // The key lives in the temporary folder for the whole run, so the key made in initTestCase
    // still exists when the "key that exists already" refusal row tries to create it again.
    QString keyPath() const { return m_keys.filePath("maker.pem"); }

    // Runs the script; its exit code, with its standard output in output.
    static int signRelease(const QStringList& arguments, QString* output = nullptr)
    {
        QProcess process;
        // bash runs the script by path, so its execute bit does not matter; the path is fixed at
        // build time by KOVA_SOURCE_DIR.
        process.start(QStringLiteral("bash"),
                      QStringList{QStringLiteral(KOVA_SOURCE_DIR "/scripts/sign-release")} +
                          arguments);
        // A script still running after 60 seconds gives -1, the same value as a crash below, so
        // callers checking for non-zero treat both as a failed run.
        if (!process.waitForFinished(60000))
            return -1;
        if (output)
            *output = QString::fromUtf8(process.readAllStandardOutput());
        // Only a normal exit passes its code through, so success means a clean exit with code 0.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The public key as the script prints it for the program's source.
    static QByteArray publicKey(const QString& output)
    {
        QByteArray key;
        // Each match is one byte printed as lower-case "0xNN," with its comma; for example "0x0a,
        // 0xff," gives the bytes 10 and 255 in that order.
        static const QRegularExpression byte(QStringLiteral("0x([0-9a-f]{2}),"));
        for (const QRegularExpressionMatch& match : byte.globalMatch(output))
            key.append(char(match.captured(1).toInt(nullptr, 16)));
        return key;
    }

private slots:
    void initTestCase()
    {
        CreateWorkingFolders();
        QString output;
        QCOMPARE(signRelease({"--new-key", keyPath()}, &output), 0);
        const QByteArray key = publicKey(output);
        // Exactly 32 bytes must be read; any other count means the printed form did not fit the
        // pattern, and a wrong key would be installed.
        QCOMPARE(key.size(), 32);
        OverrideSetupPublicKey(key);
    }

    void signedReleaseIsAccepted()
    {
        const TSetupFiles files = TSetupFiles::inDownloadFolder();
        QVERIFY(WriteAll(files.program, QByteArray(300000, 'k') + "setup"));
        QCOMPARE(signRelease({keyPath(), files.program, "1.3.0.0"}), 0);
        QCOMPARE(VerifySetupProgram(files, "1.2.0.0", "1.3.0.0"), TSetupVerdict::Accepted);
        QCOMPARE(VerifySetupProgram(files, "1.3.0.0", "1.3.0.0"), TSetupVerdict::NotNewer);
        QCOMPARE(VerifySetupProgram(files, "1.2.0.0", "1.4.0.0"), TSetupVerdict::NotAnnounced);
    }

    void refusals_data()
    {
        // Because "%setup.missing" begins with "%setup", the replacement in refusals yields the
        // setup path with ".missing" appended, a file that does not exist; "%key.missing" works
        // the same way.
        QTest::addColumn<QStringList>("arguments"); // %key, %setup: the test's key and setup
        QTest::newRow("robustness: a key inside the source tree")
            << QStringList{"--new-key", KOVA_SOURCE_DIR "/maker.pem"};
        QTest::newRow("robustness: a key that exists already") << QStringList{"--new-key", "%key"};
        QTest::newRow("robustness: version with a letter")
            << QStringList{"%key", "%setup", "1.3.0.0a"};
        QTest::newRow("robustness: no setup program")
            << QStringList{"%key", "%setup.missing", "1.3.0.0"};
        QTest::newRow("robustness: no key") << QStringList{"%key.missing", "%setup", "1.3.0.0"};
    }

    void refusals()
    {
        QFETCH(QStringList, arguments);
        const TSetupFiles files = TSetupFiles::inDownloadFolder();
        // Removes the files signedReleaseIsAccepted left, so a manifest found afterwards can only
        // come from this row's run.
        files.remove();
        QVERIFY(WriteAll(files.program, "setup"));
        arguments.replaceInStrings("%key", keyPath()).replaceInStrings("%setup", files.program);
        QVERIFY(signRelease(arguments) != 0);
        // A refused run leaves no manifest, and no key in the source tree, not even for the row
        // that asked for one there.
        QVERIFY(!QFile::exists(files.manifest));
        QVERIFY(!QFile::exists(KOVA_SOURCE_DIR "/maker.pem"));
    }
};

KOVA_TEST_MAIN(TestSignRelease)
#include "tst_signrelease.moc"
