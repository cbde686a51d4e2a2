/*
 * Exercises the update machinery end to end: the start-up decision and its record in the settings
 * file, the address built from the configured server, the signature check of downloaded setup
 * programs, and whole checks run against a loopback HTTP server with a scripted user answering
 * each question. Before every test slot, init deletes the settings file, the marker file and each
 * file in the download folder, so no test sees another's leftovers, and cleanup fails any test
 * that leaves an override cursor behind. initTestCase installs the test signer's public key, so
 * programs signed by m_signer verify while those signed by any other TTestSigner do not.
 * TUpdateRig ties a server, scripted dialogs and a checker together, and its run drives one check
 * until checkFinished arrives. Dialog texts are compared word for word, so the constants below
 * must match the checker's wording exactly.
 */
#include "app/Folders.h"
#include "settings/DownloadProgress.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SetupProgram.h"
#include "settings/SetupVerification.h"
#include "settings/UpdateChecker.h"
#include "settings/UpdateFiles.h"
#include "settings/UpdateSchedule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestSigner.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

namespace {

using Answer = TDialogs::Answer;
using Icon = TDialogs::Icon;

// Caption expected on the checker's message boxes; tests compare it with each recorded question's
// caption.
const QString Caption = QStringLiteral("KOVA (Tarvenor)");
const QString NewerQuestion = QStringLiteral(
    "A newer version of KOVA is available.\n\nWould you like to download and install the "
    "newer\nversion of the KOVA software?");
const QString LatestInstalled =
    QStringLiteral("The latest version of KOVA is currently installed.");
const QString CloseQuestion = QStringLiteral(
    "KOVA must be closed in order to install the latest software update.\n\nDo you want to "
    "close KOVA and install the latest update now?");
const QString NoConnection = QStringLiteral(
    "A connection could not be established with the Vantrel server.\n\nPlease check your "
    "Internet connection before attempting to check\nfor available KOVA updates again.");
const QString Unverified =
    QStringLiteral("The downloaded update could not be verified and will not be installed.");
const QString SavePrompt =
    QStringLiteral("Would you like to save changes to the current marketing plan?");

// Replaces whatever answers are still queued rather than appending, so a later call, as in
// cancelledCloseThenLaterCloseStartsSetup, starts from exactly the given answers.
void Script(TScriptedDialogs& dialogs, const QList<Answer>& answers)
{
    dialogs.answers = QQueue<Answer>();
    for (Answer answer : answers)
        dialogs.answers.enqueue(answer);
}

QByteArray VersionFile(const QByteArray& version)
{
    return "[KOVA]\r\nCurrentVersion=" + version + "\r\n";
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so a missing file compares equal to an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // On failure QVERIFY returns only from this helper; the test is already marked failed, but the
    // caller's remaining statements still run.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QString Update()
{
    return QStringLiteral("Update");
}

QWidget* ProgressWindow()
{
    // Looks the progress window up by object name among top-level widgets and yields null when
    // none has been created yet.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == u"frmDownloadProgress")
            return widget;
    return nullptr;
}

// The close of a main window as the program does it: the save prompt first, then the start of a
// downloaded update when the user agreed to install one.
class TClosingWindow : public QWidget
{
public:
    // Holds references only, so the dialogs and the checker must outlive the window.
    TClosingWindow(TDialogs& dialogs, const TUpdateChecker& checker)
        : m_dialogs(dialogs), m_checker(checker)
    {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Cancel on the save prompt vetoes the close with ignore and skips the update start as
        // well; Yes and No both go on to close.
        if (m_dialogs.ask(Caption, SavePrompt, Icon::Question, TDialogs::Buttons::YesNoCancel) ==
            Answer::Cancel) {
            event->ignore();
            return;
        }
        // The verified setup program is started only after the save prompt, and only when the
        // checker holds an update to install.
        if (m_checker.installOnClose())
            StartVerifiedSetupProgram(m_dialogs);
        event->accept();
    }

private:
    TDialogs& m_dialogs;
    const TUpdateChecker& m_checker;
};

// The scripted user, answering from inside an event loop as a modal message box does: whatever
// is queued runs while the question is open.
class TModalScriptedDialogs : public TScriptedDialogs
{
public:
    Answer ask(const QString& caption, const QString& text, Icon icon, Buttons buttons) override
    {
        // Running pending events before answering lets queued work, such as network replies or a
        // queued closeRequested, happen while the question is open, as a modal box's nested loop
        // would allow.
        QCoreApplication::processEvents();
        return TScriptedDialogs::ask(caption, text, icon, buttons);
    }
};

void UseServer(const QString& base)
{
    // Writes the Update/Server entry that UpdateAddress resolves file paths against.
    TSettingsFile().writeString(Update(), "Server", base);
}

// A loopback update server, named in the settings, a scripted user and the checker under test.
struct TUpdateRig
{
    TTestHttpServer server;
    TModalScriptedDialogs dialogs;
    // Members are built in declaration order, so the dialogs exist before the checker takes them
    // and the spies attach after the checker exists.
    TUpdateChecker checker{dialogs, nullptr};
    QSignalSpy finished{&checker, &TUpdateChecker::checkFinished};
    QSignalSpy closeRequested{&checker, &TUpdateChecker::closeRequested};

    explicit TUpdateRig(const QList<Answer>& answers = {})
    {
        // The server's base address is written to the settings before any check starts, then the
        // scripted answers are queued.
        UseServer(server.baseUrl());
        Script(dialogs, answers);
    }

    // A check from the menu (manual) or the start-up timer's, run to its end.
    bool run(bool manual)
    {
        // checkNow(true) takes the manual path and tmrUpdateCheckTimer the automatic one; wait
        // spins the event loop for up to 20 s and returns false on timeout, so checkFinished must
        // arrive after wait begins.
        if (manual)
            checker.checkNow(true);
        else
            checker.tmrUpdateCheckTimer();
        return finished.wait(20000);
    }

    // Whether the window was asked to close, once the event loop has had its turn.
    bool askedToClose()
    {
        // Lets a queued closeRequested be delivered before the spy is read.
        QCoreApplication::processEvents();
        return !closeRequested.isEmpty();
    }
};

} // namespace

class TestUpdate : public QObject
{
    Q_OBJECT

    TTestSigner m_signer;

    // Lives in the user data folder and is deleted by init, so its presence proves the setup
    // program ran during the current test.
    QString marker() const { return GetUserDataFolder() + "/setup-started"; }
    // A setup program that leaves a marker file when it runs.
    QByteArray setupProgram() const
    {
        // A shell script that writes "started" followed by a newline into the marker; the marker
        // path is single-quoted inside it.
        return "#!/bin/sh\necho started > '" + marker().toUtf8() + "'\n";
    }

    // An update server offering version with the signed setup program.
    void offerUpdate(TTestHttpServer& server, const QByteArray& version = "1.3.0.0")
    {
        // The version file offers the given version, and the signature is made over exactly the
        // served program with m_signer, whose key initTestCase installed, so verification succeeds
        // unless a test overrides one of these files.
        server.serve(UpdateFiles::VersionFile, VersionFile(version));
        server.serve(UpdateFiles::SetupProgram, setupProgram());
        server.serve(UpdateFiles::SetupSignature, m_signer.sign(setupProgram()));
    }

    static void ScheduleRow(const char* name, const char* updateOn, const char* updateEvery,
                            const char* updateEveryNo, const char* lastCheck, bool due)
    {
        QTest::newRow(name) << QString(updateOn) << QString(updateEvery) << QString(updateEveryNo)
                            << QString(lastCheck) << due;
    }

    static QStringList DownloadedFiles()
    {
        // Names are sorted and include hidden files, so expected lists are written in alphabetical
        // order.
        return QDir(DownloadFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QString SettingsText() { return QString::fromUtf8(Contents(SettingsFilePath())); }

    // The progress window's label beside caption.
    static QString ProgressField(QWidget* window, const QString& caption)
    {
        // Matches a label by its exact caption and returns its buddy's text; it yields an empty
        // string when no label with that caption has a buddy.
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text() == caption && label->buddy())
                return qobject_cast<QLabel*>(label->buddy())->text();
        return {};
    }

private slots:
    void initTestCase()
    {
        // Creates the working folders once, then installs the test signer's public key in place of
        // the built-in one.
        CreateWorkingFolders();
        OverrideSetupPublicKey(m_signer.publicKey());
    }

    void init()
    {
        // Starting each row from no settings file, no marker and an empty download folder makes
        // defaults and download lists predictable.
        QFile::remove(SettingsFilePath());
        QFile::remove(marker());
        for (const QString& name : DownloadedFiles())
            QFile::remove(DownloadFolder() + u'/' + name);
    }

    // A wait cursor still pushed when a test ends fails the test here.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // ---- the start-up decision and the record of automatic checks

    void startUpDecision_data()
    {
        // Columns hold the raw values of section Update; "-" leaves a key out. lastCheck is a
        // number of days before today, or a text that is no date.
        QTest::addColumn<QString>("updateOn");
        QTest::addColumn<QString>("updateEvery");
        QTest::addColumn<QString>("updateEveryNo");
        QTest::addColumn<QString>("lastCheck");
        QTest::addColumn<bool>("due");
        // With UpdateEvery 0 and a 7-day count, a check 7 days ago is due and one 6 days ago is
        // not; UpdateEvery 1 is due even when checked today. An unreadable date counts as today,
        // so the 7-day count keeps it from being due, while without update keys the first-run
        // default makes it due; a count that is no number is due; the largest int count with a
        // check 7 days ago must not wrap into a due check.
        ScheduleRow("nominal: first run, no update keys", "-", "-", "-", "-", true);
        ScheduleRow("nominal: UpdateOn false", "0", "1", "1", "30", false);
        ScheduleRow("nominal: UpdateEvery true, checked today", "1", "1", "7", "0", true);
        ScheduleRow("nominal: 7 days since the last check", "1", "0", "7", "7", true);
        ScheduleRow("nominal: 6 days since the last check", "1", "0", "7", "6", false);
        ScheduleRow("nominal: long overdue", "1", "0", "7", "400", true);
        ScheduleRow("robustness: unreadable date counts as today", "1", "0", "7", "soon", false);
        ScheduleRow("robustness: unreadable date, no day count", "-", "-", "-", "soon", true);
        ScheduleRow("robustness: day count not a number", "1", "0", "x", "0", true);
        ScheduleRow("robustness: largest day count", "1", "0", "2147483647", "7", false);
    }

    void startUpDecision()
    {
        QFETCH(QString, updateOn);
        QFETCH(QString, updateEvery);
        QFETCH(QString, updateEveryNo);
        QFETCH(QString, lastCheck);
        QFETCH(bool, due);
        const QDate today = QDate::currentDate();
        TSettingsFile settings;
        settings.writeString("Main", "MyPlansFolder", DefaultPlansFolder());
        const auto writeRaw = [&settings](const char* key, const QString& value) {
            // "-" leaves the key out of the file.
            if (value != u"-")
                settings.writeString(Update(), key, value);
        };
        writeRaw("UpdateOn", updateOn);
        writeRaw("UpdateEvery", updateEvery);
        writeRaw("UpdateEveryNo", updateEveryNo);
        bool isNumber = false;
        // A numeric lastCheck such as "7" is stored as a real date, today minus 7 days; any other
        // text is stored raw to test the unreadable-date handling.
        const int daysAgo = lastCheck.toInt(&isNumber);
        if (isNumber)
            settings.writeDate(Update(), "UpdateLastCheck", today.addDays(-daysAgo));
        else
            writeRaw("UpdateLastCheck", lastCheck);

        // The pure decision and the checker's own scheduling must agree on every row.
        QCOMPARE(IsUpdateCheckDue(ReadUpdateSchedule(today), today), due);
        TScriptedDialogs dialogs;
        TUpdateChecker checker(dialogs, nullptr);
        checker.ScheduleUpdateCheck();
        QCOMPARE(checker.isTimerArmed(), due);
        // Scheduling only arms the timer; no request is made until it fires.
        QVERIFY(!checker.isChecking()); // the check waits for the timer
    }

    void recordOfAutomaticCheck_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("after"); // entries of [Update], the date as "today"
        // First check writes defaults 1, 0, 7 and today; an unreadable date counts as no earlier
        // check, so those defaults overwrite a custom 1, 1, 3; a readable date leaves the other
        // entries alone and rewrites only the date.
        QTest::newRow("nominal: first check writes the defaults")
            << ""
            << QStringList{"UpdateOn=1", "UpdateEvery=0", "UpdateEveryNo=7",
                           "UpdateLastCheck=today"};
        QTest::newRow("robustness: unreadable date counts as no check yet")
            << "[Update]\nUpdateOn=1\nUpdateEvery=1\nUpdateEveryNo=3\nUpdateLastCheck=soon\n"
            << QStringList{"UpdateOn=1", "UpdateEvery=0", "UpdateEveryNo=7",
                           "UpdateLastCheck=today"};
        QTest::newRow("nominal: later checks write only the date")
            << "[Update]\nUpdateOn=1\nUpdateEvery=1\nUpdateEveryNo=3\nUpdateLastCheck=yesterday\n"
            << QStringList{"UpdateOn=1", "UpdateEvery=1", "UpdateEveryNo=3",
                           "UpdateLastCheck=today"};
    }

    void recordOfAutomaticCheck()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, after);
        const QDate today = QDate::currentDate();
        const QString todayText = today.toString(ShortDateFormat());
        Write(SettingsFilePath(),
              before.replace("yesterday", today.addDays(-1).toString(ShortDateFormat())).toUtf8());
        RecordAutomaticUpdateCheck(today);
        // Lines are split on CRLF or LF with empty lines dropped, and everything after the section
        // header is compared, so the section must be last and its entries in this order; if the
        // header were missing, indexOf gives -1 and mid(0) would compare the whole file.
        const QStringList lines =
            SettingsText().split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(lines.indexOf("[Update]") + 1),
                 after.replaceInStrings("today", todayText));
    }

    void automaticCheckIsRecordedWhateverItsOutcome_data()
    {
        QTest::addColumn<bool>("serverListening");
        QTest::newRow("nominal: same version on the server") << true;
        QTest::newRow("robustness: no server listening") << false;
    }

    void automaticCheckIsRecordedWhateverItsOutcome()
    {
        QFETCH(bool, serverListening);
        TUpdateRig rig;
        rig.server.serve(UpdateFiles::VersionFile, VersionFile("1.2.0.0"));
        if (!serverListening)
            UseServer(QString("http://127.0.0.1:%1").arg(TTestHttpServer::UnusedPort()));
        QVERIFY(rig.run(false));
        // An automatic check shows nothing whether it found the same version or no server, yet it
        // still records today's date and the default day count of 7.
        QVERIFY(rig.dialogs.asked.isEmpty());
        QCOMPARE(TSettingsFile().readDate(Update(), "UpdateLastCheck", QDate()),
                 QDate::currentDate());
        QCOMPARE(TSettingsFile().readInteger(Update(), "UpdateEveryNo", 0), 7);
    }

    void manualCheckWritesNoDate()
    {
        TUpdateRig rig;
        rig.server.serve(UpdateFiles::VersionFile, VersionFile("1.2.0.0"));
        QVERIFY(rig.run(true));
        // A manual check reports the installed version as latest but writes neither the date nor
        // the schedule defaults.
        QCOMPARE(rig.dialogs.texts(), QStringList{LatestInstalled});
        QVERIFY(!SettingsText().contains("UpdateLastCheck"));
        QVERIFY(!SettingsText().contains("UpdateEveryNo"));
    }

    void updateAddress_data()
    {
        QTest::addColumn<QString>("server"); // "-": no Update/Server entry
        QTest::addColumn<QString>("address");
        // Rows cover the built-in address when no Server entry exists, a configured base whose
        // scheme is kept, and a base ending in a slash that must not produce a doubled slash.
        QTest::newRow("nominal: the maker's server by default")
            << "-"
            << "https://update.vantrel.example/zok/tools/zok_version.txt";
        QTest::newRow("nominal: the configured server's scheme")
            << "http://127.0.0.1:8080"
            << "http://127.0.0.1:8080/zok/tools/zok_version.txt";
        QTest::newRow("robustness: trailing slash")
            << "https://mirror.example/kova/"
            << "https://mirror.example/kova/zok/tools/zok_version.txt";
    }

    void updateAddress()
    {
        QFETCH(QString, server);
        QFETCH(QString, address);
        if (server != u"-")
            UseServer(server);
        // Compared as QUrl, so equivalent encodings of the same address match.
        QCOMPARE(UpdateAddress(UpdateFiles::VersionFile), QUrl(address));
    }

    // ---- the signature of setup programs

    void verifySetupProgram_data()
    {
        // Every negative row changes one thing from the signed case: one byte of the program, an
        // appended byte, the signature file's presence, its length (63 bytes, or an empty one), a
        // trailing newline, the signing key, an empty program, or the key in force.
        const QByteArray program = "MZ setup program";
        const QByteArray signature = m_signer.sign(program);
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QByteArray>("signatureFile"); // "-": no signature file
        QTest::addColumn<bool>("ownKey");              // false: the maker's key is in force
        QTest::addColumn<bool>("verified");
        QTest::newRow("nominal: signed") << program << signature << true << true;
        QTest::newRow("robustness: one byte changed")
            << QByteArray("MZ setup progran") << signature << true << false;
        QTest::newRow("robustness: byte appended") << program + '\0' << signature << true << false;
        QTest::newRow("robustness: no signature file")
            << program << QByteArray("-") << true << false;
        QTest::newRow("robustness: empty signature") << program << QByteArray() << true << false;
        QTest::newRow("robustness: short signature")
            << program << signature.left(63) << true << false;
        QTest::newRow("robustness: signature with more after it") << program << signature + '\n'
                                                                  << true << false;
        QTest::newRow("robustness: signed by another key")
            << program << TTestSigner().sign(program) << true << false;
        QTest::newRow("robustness: empty program")
            << QByteArray() << m_signer.sign({}) << true << false;
        QTest::newRow("robustness: maker's key does not accept a test signature")
            << program << signature << false << false;
    }

    void verifySetupProgram()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QByteArray, signatureFile);
        QFETCH(bool, ownKey);
        QFETCH(bool, verified);
        const QString setup = SetupProgramPath();
        Write(setup, contents);
        // "-" writes no signature file; init has already removed any left by an earlier row.
        if (signatureFile != "-")
            Write(SetupSignaturePath(setup), signatureFile);
        // The override is cleared just for this call and restored before QCOMPARE, so a failing
        // row cannot leave later rows and tests without the test key.
        if (!ownKey)
            OverrideSetupPublicKey({});
        const bool result = VerifySetupProgram(setup);
        OverrideSetupPublicKey(m_signer.publicKey());
        QCOMPARE(result, verified);
    }

    // A path that does not exist must never verify.
    void verifyMissingProgram() { QVERIFY(!VerifySetupProgram(DownloadFolder() + "/none.exe")); }

    // ---- checks that find no newer version

    void checkWithoutNewerVersion_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("shown");
        // Manual checks that find the same, an older or an unusable version (no section, no key,
        // non-numeric parts, only two parts such as "1.2", binary data) report the latest as
        // installed; automatic checks stay silent; status 404 or 500 shows nothing even for a
        // manual check.
        const QStringList latest{LatestInstalled};
        QTest::newRow("nominal: manual, same version")
            << true << 200 << VersionFile("1.2.0.0") << latest;
        QTest::newRow("nominal: automatic, same version")
            << false << 200 << VersionFile("1.2.0.0") << QStringList();
        QTest::newRow("nominal: manual, older version")
            << true << 200 << VersionFile("1.1.9.9") << latest;
        QTest::newRow("robustness: no KOVA section")
            << true << 200 << QByteArray("[Other]\r\nCurrentVersion=1.3.0.0\r\n") << latest;
        QTest::newRow("robustness: no CurrentVersion key")
            << true << 200 << QByteArray("[KOVA]\r\nVersion=1.3.0.0\r\n") << latest;
        QTest::newRow("robustness: version not whole numbers")
            << true << 200 << VersionFile("1.x.0.0") << latest;
        QTest::newRow("robustness: fewer parts") << true << 200 << VersionFile("1.2") << latest;
        QTest::newRow("robustness: not a settings file")
            << true << 200 << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << latest;
        QTest::newRow("robustness: status 404, manual")
            << true << 404 << VersionFile("1.3.0.0") << QStringList();
        QTest::newRow("robustness: status 500, manual")
            << true << 500 << VersionFile("1.3.0.0") << QStringList();
    }

    void checkWithoutNewerVersion()
    {
        QFETCH(bool, manual);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, shown);
        TUpdateRig rig;
        TTestResponse response;
        response.status = status;
        response.body = body;
        // The response carries the row's status and body, so a 404 or 500 still sends a body
        // offering a newer version that must be ignored.
        rig.server.serve(UpdateFiles::VersionFile, response);
        QVERIFY(rig.run(manual));

        QCOMPARE(rig.dialogs.texts(), shown);
        for (const TScriptedDialogs::Asked& box : rig.dialogs.asked) {
            QCOMPARE(box.caption, Caption);
            QCOMPARE(box.icon, Icon::Information);
        }
        // Without a newer version, only the version file is requested, and it is kept in the
        // download folder only after a 200 answer.
        QCOMPARE(rig.server.requestedPaths(), QStringList{UpdateFiles::VersionFile});
        QCOMPARE(DownloadedFiles(), status == 200 ? QStringList{"zok_version.txt"} : QStringList());
        QVERIFY(!rig.checker.installOnClose());
    }

    void failedDownloadDoesNotReadEarlierVersionFile()
    {
        // A version file offering a newer version is left in the download folder while the server
        // answers 404, so any question shown would prove the stale file was read.
        Write(VersionFilePath(), VersionFile("1.3.0.0"));
        TUpdateRig rig; // its server answers 404
        QVERIFY(rig.run(true));
        QVERIFY(rig.dialogs.asked.isEmpty());
    }

    void noConnection_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nominal: manual check tells") << true << QStringList{NoConnection};
        QTest::newRow("nominal: automatic check is silent") << false << QStringList();
    }

    void noConnection()
    {
        QFETCH(bool, manual);
        QFETCH(QStringList, shown);
        TUpdateRig rig;
        // Overrides the server the rig wrote, so the check meets a closed port.
        UseServer(QString("http://127.0.0.1:%1").arg(TTestHttpServer::UnusedPort()));
        QVERIFY(rig.run(manual));
        QCOMPARE(rig.dialogs.texts(), shown);
        if (manual) {
            QCOMPARE(rig.dialogs.asked[0].caption, Caption);
            QCOMPARE(rig.dialogs.asked[0].icon, Icon::Warning);
        }
        QVERIFY(DownloadedFiles().isEmpty());
    }

    void redirectToPlainHttpRefused()
    {
        TUpdateRig rig;
        // The redirect points at a plain http address on the same server; only the original path
        // may be requested, and nothing is shown or kept.
        rig.server.redirect(UpdateFiles::VersionFile,
                            rig.server.baseUrl() + "/elsewhere/zok_version.txt");
        rig.server.serve("/elsewhere/zok_version.txt", VersionFile("1.3.0.0"));
        QVERIFY(rig.run(true));
        QVERIFY(rig.dialogs.asked.isEmpty());
        QCOMPARE(rig.server.requestedPaths(), QStringList{UpdateFiles::VersionFile});
        QVERIFY(DownloadedFiles().isEmpty());
    }

    // ---- a newer version

    void newerVersionInstalledOnClose()
    {
        // The first Yes accepts the download and the second agrees to close; both are Yes/No
        // questions.
        TUpdateRig rig({Answer::Yes, Answer::Yes});
        offerUpdate(rig.server);
        QVERIFY(rig.run(true));

        QCOMPARE(rig.dialogs.texts(), (QStringList{NewerQuestion, CloseQuestion}));
        for (const TScriptedDialogs::Asked& box : rig.dialogs.asked) {
            QCOMPARE(box.caption, Caption);
            QCOMPARE(box.icon, Icon::Question);
            QCOMPARE(box.buttons, TDialogs::Buttons::YesNo);
        }
        // The order is fixed: version file, then setup program, then its signature.
        QCOMPARE(rig.server.requestedPaths(),
                 (QStringList{UpdateFiles::VersionFile, UpdateFiles::SetupProgram,
                              UpdateFiles::SetupSignature}));
        QCOMPARE(Contents(SetupProgramPath()), setupProgram());
        QVERIFY(VerifySetupProgram(SetupProgramPath()));
        QVERIFY(rig.checker.installOnClose());
        // Agreeing to close emits closeRequested exactly once, and the progress window is hidden
        // once the download ends.
        QVERIFY(rig.askedToClose());
        QCOMPARE(rig.closeRequested.size(), 1);
        QVERIFY(!ProgressWindow()->isVisible());
    }

    void newerVersionDeclined_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("downloads");
        // Declining the download keeps only the version file; declining to close keeps the setup
        // program and its signature, listed in name order.
        QTest::newRow("nominal: No to the download")
            << QList<Answer>{Answer::No} << QStringList{"zok_version.txt"};
        QTest::newRow("nominal: No to closing keeps the setup")
            << QList<Answer>{Answer::Yes, Answer::No}
            << QStringList{"setup_kova.exe", "setup_kova.exe.sig", "zok_version.txt"};
    }

    void newerVersionDeclined()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, downloads);
        TUpdateRig rig(answers);
        offerUpdate(rig.server);
        QVERIFY(rig.run(true));
        // Exactly one question is asked per scripted answer, so no further question follows a No.
        QCOMPARE(rig.dialogs.asked.size(), answers.size());
        QCOMPARE(DownloadedFiles(), downloads);
        QVERIFY(!rig.checker.installOnClose());
        QVERIFY(!rig.askedToClose());
    }

    void automaticCheckAsksTheSameQuestions()
    {
        TUpdateRig rig({Answer::Yes, Answer::Yes});
        offerUpdate(rig.server);
        QVERIFY(rig.run(false));
        QCOMPARE(rig.dialogs.texts(), (QStringList{NewerQuestion, CloseQuestion}));
        QVERIFY(rig.checker.installOnClose());
        QVERIFY(rig.askedToClose());
        // The automatic path records today's date even when it leads to a download and install.
        QCOMPARE(TSettingsFile().readDate(Update(), "UpdateLastCheck", QDate()),
                 QDate::currentDate());
    }

    void unverifiedSetupIsNotOffered_data()
    {
        QTest::addColumn<QByteArray>("signature"); // "-": the server has none
        // Each row breaks verification differently: a signature over other contents, a 404 instead
        // of a signature, or a valid signature from a key that is not installed.
        QTest::newRow("robustness: tampered setup") << m_signer.sign("another program");
        QTest::newRow("robustness: missing signature") << QByteArray("-");
        QTest::newRow("robustness: signed by someone else") << TTestSigner().sign(setupProgram());
    }

    void unverifiedSetupIsNotOffered()
    {
        QFETCH(QByteArray, signature);
        TUpdateRig rig({Answer::Yes, Answer::Yes});
        offerUpdate(rig.server);
        if (signature == "-")
            rig.server.serve(UpdateFiles::SetupSignature,
                             TTestResponse{404, "gone", {}, 0, 0, false});
        else
            rig.server.serve(UpdateFiles::SetupSignature, signature);
        QVERIFY(rig.run(false));

        // After the Yes to download, a verification failure shows the Unverified warning in place
        // of the close question, leaving the second Yes unused, and the downloaded setup files are
        // deleted.
        QCOMPARE(rig.dialogs.texts(), (QStringList{NewerQuestion, Unverified}));
        QCOMPARE(rig.dialogs.asked[1].caption, Caption);
        QCOMPARE(rig.dialogs.asked[1].icon, Icon::Warning);
        QCOMPARE(DownloadedFiles(), QStringList{"zok_version.txt"});
        QVERIFY(!rig.checker.installOnClose());
        QVERIFY(!rig.askedToClose());
    }

    void progressWindowDuringSlowDownloadAndCancel()
    {
        TUpdateRig rig({Answer::Yes});
        offerUpdate(rig.server);
        // The test expects the progress field to read 5000 of 200000 bytes, so the setup download
        // must hold there long enough for the window to be inspected.
        rig.server.serve(UpdateFiles::SetupProgram, StalledResponse(QByteArray(200000, 'x'), 5000));
        // checkNow returns true when a check actually starts.
        QVERIFY(rig.checker.checkNow(true));

        QTRY_VERIFY(ProgressWindow() && ProgressWindow()->isVisible());
        QWidget* window = ProgressWindow();
        // The expected text comes from BytesDoneText so the format is shared with the window.
        QTRY_COMPARE(ProgressField(window, "Progress :"), BytesDoneText(5000, 200000));
        QCOMPARE(window->windowTitle(), "Downloading KOVA 1.3.0.0 ...");
        QCOMPARE(ProgressField(window, "File :"), "setup_kova.exe");
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const QMovie* picture = window->findChild<QLabel*>("imgDownloading")->movie();
        QVERIFY(picture && picture->state() == QMovie::Running);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(rig.checker.isChecking());

        // Cancelling ends the check with one checkFinished, hides the window and removes the
        // partial download, leaving only the version file.
        window->findChild<QPushButton*>("btnCancel")->click();
        QTRY_COMPARE(rig.finished.size(), 1);
        QVERIFY(!window->isVisible());
        QCOMPARE(rig.dialogs.texts(), QStringList{NewerQuestion});
        QCOMPARE(DownloadedFiles(), QStringList{"zok_version.txt"});
        QVERIFY(!rig.checker.installOnClose());
    }

    void secondCheckRefusedWhileOneRuns()
    {
        TUpdateRig rig;
        // A paced response keeps the first check running while the second requests are made.
        rig.server.serve(UpdateFiles::VersionFile, PacedResponse(VersionFile("1.2.0.0"), 4, 10));
        QVERIFY(rig.checker.checkNow(true));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // A second manual check is refused with false, and the timer's check starts no request of
        // its own, so the server sees one request and one check finishes.
        QVERIFY(!rig.checker.checkNow(true));
        rig.checker.tmrUpdateCheckTimer(); // the start-up check falls due meanwhile
        QVERIFY(rig.finished.wait(20000));

        QCOMPARE(rig.finished.size(), 1);
        QCOMPARE(rig.server.requests.size(), 1);
        QCOMPARE(rig.dialogs.texts(), QStringList{LatestInstalled}); // still the manual check's
        // The running check stood in for the automatic one and was recorded for it.
        QCOMPARE(TSettingsFile().readDate(Update(), "UpdateLastCheck", QDate()),
                 QDate::currentDate());
    }

    // ---- the start of the setup program when the window closes

    void cancelledCloseThenLaterCloseStartsSetup()
    {
        // Answers go to the download, the close question and then the save prompt, whose Cancel
        // keeps the window open.
        TUpdateRig rig({Answer::Yes, Answer::Yes, Answer::Cancel});
        offerUpdate(rig.server);
        TClosingWindow window(rig.dialogs, rig.checker);
        // closeRequested closes the window, which runs closeEvent and so asks the save prompt.
        connect(&rig.checker, &TUpdateChecker::closeRequested, &window, &QWidget::close);
        window.show();
        QVERIFY(rig.run(true));
        // The close runs from the event loop, so the test polls until the third question is
        // recorded.
        QTRY_COMPARE(rig.dialogs.asked.size(), 3);

        QCOMPARE(rig.dialogs.asked[2].text, SavePrompt);
        QVERIFY(window.isVisible());
        QVERIFY(rig.checker.installOnClose());
        QVERIFY(!QFile::exists(marker()));

        // A new script answers No to the save prompt, so this close is accepted and starts the
        // setup program.
        Script(rig.dialogs, {Answer::No});
        QVERIFY(window.close());
        // The setup runs as a separate process, so the marker may appear only after some delay; up
        // to 10 s is allowed.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
        QCOMPARE(Contents(marker()), "started\n");
        QCOMPARE(rig.dialogs.asked.size(), 4);
    }

    void setupChangedAfterDownloadIsNotStarted()
    {
        TUpdateRig rig({Answer::Yes, Answer::Yes});
        offerUpdate(rig.server);
        QVERIFY(rig.run(true));
        QVERIFY(rig.checker.installOnClose());

        QFile setup(SetupProgramPath());
        QVERIFY(setup.open(QIODevice::Append));
        // Appending to the setup after download changes its contents, so the stored signature no
        // longer matches.
        setup.write("echo more >> '" + marker().toUtf8() + "'\n");
        setup.close();
        // Starting is refused with the Unverified warning, the setup and its signature are
        // deleted, and the script never runs, so no marker exists.
        QVERIFY(!StartVerifiedSetupProgram(rig.dialogs));
        QCOMPARE(rig.dialogs.texts().last(), Unverified);
        QCOMPARE(DownloadedFiles(), QStringList{"zok_version.txt"});
        QVERIFY(!QFile::exists(marker()));
    }

    void missingSetupIsNotStarted()
    {
        TScriptedDialogs dialogs;
        // init left no setup program, so starting must fail and show the same Unverified warning.
        QVERIFY(!StartVerifiedSetupProgram(dialogs));
        QCOMPARE(dialogs.texts(), QStringList{Unverified});
    }
};

KOVA_TEST_MAIN(TestUpdate)
#include "tst_update.moc"
