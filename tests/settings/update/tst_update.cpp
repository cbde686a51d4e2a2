/*
 * Tests the update checker end to end against a loopback HTTP server: the start-up schedule and
 * its record in the settings file, the strict text form of the signed manifest, the setup
 * verdicts, each way a download can end, and the questions put to a scripted user. TUpdateRig
 * bundles a server, the scripted dialogs, a checker with its progress window and spies on its
 * finished and close signals; a test serves files, runs a manual or timer check to its end, then
 * inspects the dialog texts, the requested paths and the download folder. init clears the
 * settings, the marker and the download folder before each test, and cleanup requires the busy
 * cursor to be gone. A test signer's public key stands in for the built-in key for the whole run.
 */
#include "app/window/BusyCursor.h"
#include "common/Folders.h"
#include "common/ShortDateFormat.h"
#include "settings/SettingsFile.h"
#include "settings/dialogs/DownloadProgress.h"
#include "settings/update/SetupProgram.h"
#include "settings/update/SetupVerification.h"
#include "settings/update/UpdateChecker.h"
#include "settings/update/UpdateFiles.h"
#include "settings/update/UpdateSchedule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestMakerKey.h"
#include "tests/support/TestSigner.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSslSocket>

namespace {

using namespace std::chrono_literals;
using TAnswer = TDialogs::TAnswer;
using TIcon = TDialogs::TIcon;

// The expected texts are compared whole with QCOMPARE, so wording and line breaks must match the
// checker's messages exactly; the caption is the title every question must carry.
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
const QString AlreadyRunning =
    QStringLiteral("A check for KOVA software updates is already running.\n\nYou will be told "
                   "its result when it has finished.");
const QString Unreadable = QStringLiteral(
    "The update information from the Vantrel server could not be read.\n\nPlease try again "
    "later.");

// The message for a download that ended early; part is "update information" or
// "KOVA software update".
QString Failure(const char* sentence, const QString& part)
{
    // Example: Failure(ServerError404, Information) gives the 404 sentence with "update
    // information" in place of %1, then a blank line and "Please try again later.".
    return QString::fromUtf8(sentence).arg(part) + "\n\nPlease try again later.";
}
// Sentences with %1 standing for the file's description, filled in by Failure.
const char* const ServerError404 = "The Vantrel server could not supply the %1 (error 404).";
const char* const ServerError500 = "The Vantrel server could not supply the %1 (error 500).";
const char* const ServerErrorNoAnswer =
    "The Vantrel server could not supply the %1 (no valid answer).";
const char* const RedirectRefused = "The Vantrel server sent the request for the %1 on to an "
                                    "address that is not secure, so it was refused.";
const char* const TooManyRedirects = "The Vantrel server sent the request for the %1 on to other "
                                     "addresses too many times, so it was refused.";
const char* const TooLarge =
    "The %1 from the Vantrel server is larger than allowed, so it was refused.";
const char* const Stalled =
    "The Vantrel server stopped sending the %1, so the download was cancelled.";
const char* const TimedOut =
    "The Vantrel server took too long to send the %1, so the download was cancelled.";
// Information goes with failures of the version file; SoftwareUpdate with failures after the user
// agreed to download, including a missing signature.
const QString Information = QStringLiteral("update information");
const QString SoftwareUpdate = QStringLiteral("KOVA software update");

// Binary units: MB is 1048576 bytes, so OneGiB is 1073741824 bytes and 200 * MB is the setup
// program's size limit.
constexpr qint64 MB = 1024 * 1024;
constexpr qint64 OneGiB = 1024 * MB;

void Script(TScriptedDialogs& dialogs, const QList<TAnswer>& answers)
{
    // Replaces any earlier queue, so answers from a previous script never carry over; the answers
    // are queued in the order given.
    dialogs.answers = QQueue<TAnswer>();
    for (TAnswer answer : answers)
        dialogs.answers.enqueue(answer);
}

QByteArray VersionFile(const QByteArray& version)
{
    // CR LF line ends, one section and a CurrentVersion key, the form the checker reads; rows that
    // drop the section or the key build their own text instead.
    return "[KOVA]\r\nCurrentVersion=" + version + "\r\n";
}

QString Update()
{
    return QStringLiteral("Update");
}

QWidget* ProgressWindow()
{
    // Finds the window by object name among the top-level widgets and returns null when there is
    // none, which QTRY_VERIFY in the cancel test polls past until the window exists.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == u"frmDownloadProgress")
            return widget;
    return nullptr;
}

// The most memory this process has held, from the kernel's record.
qint64 PeakMemory()
{
    // The VmHWM line gives kilobytes: "VmHWM:   51200 kB" loses its label through mid(6), is
    // trimmed, and its first field, 51200, times 1024 gives 52428800 bytes.
    const QByteArray status = ReadAllOrMarker(QStringLiteral("/proc/self/status"));
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    // Without a VmHWM line the result is -1, which passes any check for staying below a positive
    // limit.
    return -1;
}

#ifdef __SANITIZE_ADDRESS__
// The compiler defines __SANITIZE_ADDRESS__ when AddressSanitizer is on; a constant lets the macro
// skip in an ordinary if, after the test's other checks have run.
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif

// The process's peak memory stays below the limit. Under AddressSanitizer the peak holds its
// shadow memory and its quarantine of freed blocks, which say nothing of the program's own use:
// there the test is skipped at this point, after its other checks.
#define VERIFY_PEAK_MEMORY_BELOW(limit)                                                            \
    do {                                                                                           \
        if (AddressSanitized)                                                                      \
            QSKIP("AddressSanitizer's shadow memory and quarantine swell the peak memory");        \
        QVERIFY2(PeakMemory() < (limit), qPrintable(QString::number(PeakMemory())));               \
    } while (false)

// The standard limits with the download times of every file shortened, for the tests of what
// happens when they are passed.
TUpdateLimits ShortTimes(std::chrono::milliseconds stall, std::chrono::milliseconds total)
{
    // Only the times change: each file keeps its standard largestSize, so the size limits still
    // apply in the short-time rows.
    TUpdateLimits limits = TUpdateLimits::Standard();
    // All three downloads get the same times, whichever of them a table row slows down.
    for (TDownloadLimits* file : {&limits.versionFile, &limits.manifest, &limits.setupProgram}) {
        file->stall = stall;
        file->total = total;
    }
    return limits;
}

// A table row's time limits in milliseconds; 0 and 0 keep the standard ones.
TUpdateLimits RowLimits(int stallMs, int totalMs)
{
    // Example: a row with 2000 and 0 gives ShortTimes a 2000 ms stall and a 0 ms total; only 0 and
    // 0 together keep the standard limits.
    return stallMs + totalMs == 0
               ? TUpdateLimits::Standard()
               : ShortTimes(std::chrono::milliseconds(stallMs), std::chrono::milliseconds(totalMs));
}

// The scripted user, answering from inside an event loop as a modal message box does: whatever
// is queued runs while the question is open. It notes whether the hourglass showed meanwhile.
class TModalScriptedDialogs : public TScriptedDialogs
{
public:
    // Counts questions asked while an override cursor was set; tests expect 0, meaning the busy
    // cursor is always lifted before a question appears.
    int askedUnderHourglass = 0;

    TAnswer ask(const QString& caption, const QString& text, TIcon icon, TButtons buttons) override
    {
        if (QGuiApplication::overrideCursor())
            ++askedUnderHourglass;
        // Lets queued events, such as network callbacks and timers, run while the question is
        // open, as a modal box's own event loop would, so code that runs re-entrantly during a
        // real question also runs here.
        QCoreApplication::processEvents();
        return TScriptedDialogs::ask(caption, text, icon, buttons);
    }
};

void UseServer(const QString& base)
{
    // The address goes into the settings file, where the checker reads it from; a later call
    // replaces the rig's own server, which tests use to point at an unused port or an HTTPS
    // server.
    TSettingsFile().writeString(Update(), "Server", base);
}

// A loopback update server, named in the settings, a scripted user, the checker under test and
// its progress window.
struct TUpdateRig
{
    TTestHttpServer server;
    TModalScriptedDialogs dialogs;
    // Declared after dialogs because it is built from them; progress and the spies follow because
    // they need the checker, and so are destroyed before it.
    TUpdateChecker checker;
    // The real progress window bound to this checker, with no parent, so ProgressWindow finds it
    // among the top-level widgets.
    TfrmDownloadProgress progress{checker, nullptr};
    QSignalSpy finished{&checker, &TUpdateChecker::checkFinished};
    QSignalSpy closeRequested{&checker, &TUpdateChecker::closeRequested};

    explicit TUpdateRig(const QList<TAnswer>& answers = {},
                        const TUpdateLimits& limits = TUpdateLimits::Standard())
        : checker(dialogs, limits)
    {
        // The hourglass as the program shows it (ConnectUpdateChecker).
        QObject::connect(&checker, &TUpdateChecker::busyChanged, &showBusyCursor);
        // Points the checker at this rig's loopback server through the settings.
        UseServer(server.baseUrl());
        Script(dialogs, answers);
    }

    // A check from the menu (manual) or the start-up timer's, run to its end.
    bool run(bool manual)
    {
        // A manual check goes through checkNow(true); an automatic one calls the timer's slot
        // directly instead of waiting for the timer to fire.
        if (manual)
            checker.checkNow(true);
        else
            checker.tmrUpdateCheckTimer();
        // Waits up to 20 seconds for checkFinished; false means the check never ended, which each
        // caller turns into a failure with QVERIFY.
        return finished.wait(20000);
    }

    // Whether the window was asked to close, once the event loop has had its turn.
    bool askedToClose()
    {
        // Pending events run before the spy is read, so a close request delivered through the
        // event loop is counted.
        QCoreApplication::processEvents();
        return !closeRequested.isEmpty();
    }
};

} // namespace

class TestUpdate : public QObject
{
    Q_OBJECT

    TTestSigner m_signer;

    // The file the served setup script writes when run; its absence shows no setup program was
    // started.
    QString marker() const { return GetUserDataFolder() + "/setup-started"; }
    // A setup program that leaves a marker file when it runs.
    QByteArray setupProgram() const
    {
        // A shell script, so starting it leaves the marker; its bytes are also what each test
        // signs, so changing the script changes every signed digest.
        return "#!/bin/sh\necho started > '" + marker().toUtf8() + "'\n";
    }

    // An update server announcing version, with the setup program signed for signedVersion.
    void offerUpdate(TTestHttpServer& server, const QByteArray& version = "1.3.0.0",
                     const QString& signedVersion = {})
    {
        // An empty signedVersion signs for the announced version itself; a different one sets up
        // an announced-versus-signed mismatch. All four files are served, so a check can go
        // through every step of a download.
        const TSignedRelease release = m_signer.signRelease(
            setupProgram(), signedVersion.isEmpty() ? QString::fromLatin1(version) : signedVersion);
        server.serve(UpdateFiles::VersionFile, VersionFile(version));
        server.serve(UpdateFiles::SetupManifest, release.manifest);
        server.serve(UpdateFiles::ManifestSignature, release.signature);
        server.serve(UpdateFiles::SetupProgram, setupProgram());
    }

    // A signed manifest for a program of the given size, without the program itself.
    void offerManifestFor(TTestHttpServer& server, qint64 size)
    {
        // Only the size matters to the tests using this: the digest is a fixed filler of 32 bytes,
        // and the caller serves the program itself.
        const QByteArray manifest = ManifestText({"KOVA", "1.3.0.0", size, QByteArray(32, '\x5a')});
        server.serve(UpdateFiles::VersionFile, VersionFile("1.3.0.0"));
        server.serve(UpdateFiles::SetupManifest, manifest);
        server.serve(UpdateFiles::ManifestSignature, m_signer.sign(manifest));
    }

    // The files of a downloaded update, written as a test case needs them.
    void writeSetupFiles(const QByteArray& program, const TSignedRelease& release)
    {
        // Places program, manifest and signature under the names the checker uses, as if a
        // download had finished, so StartVerifiedSetupProgram can be tried without a server; a
        // failing QVERIFY here returns from this helper only.
        const TSetupFiles files = TSetupFiles::inDownloadFolder();
        QVERIFY(WriteAll(files.program, program));
        QVERIFY(WriteAll(files.manifest, release.manifest));
        QVERIFY(WriteAll(files.signature, release.signature));
    }

    static void scheduleRow(const char* name, const char* updateOn, const char* updateEvery,
                            const char* updateEveryNo, const char* lastCheck, bool due)
    {
        // All four setting values go in as raw strings, with "-" for a key left out, keeping each
        // table row on one call.
        QTest::newRow(name) << QString(updateOn) << QString(updateEvery) << QString(updateEveryNo)
                            << QString(lastCheck) << due;
    }

    static QStringList downloadedFiles()
    {
        // Hidden files are listed too, so any file the checker leaves shows up whatever its name;
        // sorting by name makes the lists comparable with QCOMPARE.
        return QDir(DownloadFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QString settingsText() { return QString::fromUtf8(ReadAllOrMarker(SettingsFilePath())); }

    // The progress window's label beside caption.
    static QString progressField(QWidget* window, const QString& caption)
    {
        // A caption label is matched by its exact text, including the " :" suffix, and its buddy
        // label holds the value; no match gives an empty string, which QTRY_COMPARE keeps polling
        // past.
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text() == caption && label->buddy())
                return qobject_cast<QLabel*>(label->buddy())->text();
        return {};
    }

    // A last check date as a schedule row gives it: a number of days before today, optionally
    // after "iso:" or "yy:" for the format it is written in, or a text that is no date.
    static QString lastCheckText(const QString& row)
    {
        // Examples: "7" has no prefix, so it gives the date 7 days ago in ShortDateFormat; "iso:6"
        // gives 6 days ago in ISO form; "yy:7" uses the default locale's short format; "soon" is
        // not a number after any colon, so it is returned unchanged.
        const QString format = row.section(u':', 0, 0);
        bool isNumber = false;
        const int daysAgo = row.section(u':', -1).toInt(&isNumber);
        if (!isNumber)
            return row;
        const QDate date = QDate::currentDate().addDays(-daysAgo);
        if (format == u"iso")
            return date.toString(Qt::ISODate);
        if (format == u"yy")
            return date.toString(QLocale().dateFormat(QLocale::ShortFormat));
        return date.toString(ShortDateFormat());
    }

private slots:
    void initTestCase()
    {
        // Runs once, so the folders exist for every test and the test signer's key is in force,
        // except where verifySetupProgram clears it for one call.
        CreateWorkingFolders();
        OverrideSetupPublicKey(m_signer.publicKey());
    }

    void init()
    {
        // Each test starts with no settings file, no marker and an empty download folder; tests
        // that run both a manual and an automatic pass call init themselves between passes.
        QFile::remove(SettingsFilePath());
        QFile::remove(marker());
        for (const QString& name : downloadedFiles())
            QFile::remove(DownloadFolder() + u'/' + name);
    }

    // Every test must leave the override cursor cleared: a busy time left open fails here, after
    // the test's own checks.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // ---- the start-up decision and the record of automatic checks

    void startUpDecision_data()
    {
        // Columns hold the raw values of section Update; "-" leaves a key out. lastCheck is as
        // LastCheckText reads it.
        QTest::addColumn<QString>("updateOn");
        QTest::addColumn<QString>("updateEvery");
        QTest::addColumn<QString>("updateEveryNo");
        QTest::addColumn<QString>("lastCheck");
        QTest::addColumn<bool>("due");
        scheduleRow("nominal: first run, no update keys", "-", "-", "-", "-", true);
        scheduleRow("nominal: UpdateOn false", "0", "1", "1", "30", false);
        // UpdateEvery 1 means a check on every start, so having checked today still makes it due.
        scheduleRow("nominal: UpdateEvery true, checked today", "1", "1", "7", "0", true);
        // With a 7-day interval, 7 days since the last check is due and 6 is not: the boundary day
        // itself counts as due.
        scheduleRow("nominal: 7 days since the last check", "1", "0", "7", "7", true);
        scheduleRow("nominal: 6 days since the last check", "1", "0", "7", "6", false);
        scheduleRow("nominal: long overdue", "1", "0", "7", "400", true);
        scheduleRow("nominal: ISO date, 6 days ago", "1", "0", "7", "iso:6", false);
        scheduleRow("nominal: ISO date, 7 days ago", "1", "0", "7", "iso:7", true);
        scheduleRow("nominal: two-digit year, 6 days ago", "1", "0", "7", "yy:6", false);
        scheduleRow("nominal: two-digit year, 7 days ago", "1", "0", "7", "yy:7", true);
        // An unreadable date counts as never checked, so the check is due unless UpdateOn is 0, as
        // the next row shows.
        scheduleRow("robustness: unreadable date counts as never checked", "1", "0", "7", "soon",
                    true);
        scheduleRow("robustness: unreadable date, UpdateOn false", "0", "0", "7", "soon", false);
        scheduleRow("robustness: unreadable date, no day count", "-", "-", "-", "soon", true);
        // A day count that is not a number still leaves the check due.
        scheduleRow("robustness: day count not a number", "1", "0", "x", "0", true);
        // The largest int as the interval, with a check 7 days ago, must not be due: adding that
        // count to the date must not wrap round to an early day.
        scheduleRow("robustness: largest day count", "1", "0", "2147483647", "7", false);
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
        // Values are written as raw text so malformed ones such as "x" and "soon" reach the reader
        // unchanged; "-" leaves the key out.
        const auto writeRaw = [&settings](const char* key, const QString& value) {
            if (value != u"-")
                settings.writeString(Update(), key, value);
        };
        writeRaw("UpdateOn", updateOn);
        writeRaw("UpdateEvery", updateEvery);
        writeRaw("UpdateEveryNo", updateEveryNo);
        writeRaw("UpdateLastCheck", lastCheckText(lastCheck));

        // The decision is checked twice: through IsUpdateCheckDue directly, and through the
        // checker, whose armed timer must agree with it.
        QCOMPARE(IsUpdateCheckDue(ReadUpdateSchedule(), today), due);
        TScriptedDialogs dialogs;
        TUpdateChecker checker(dialogs);
        checker.ScheduleUpdateCheck();
        QCOMPARE(checker.isTimerArmed(), due);
        QVERIFY(!checker.isChecking()); // the check waits for the timer
    }

    void lastCheckDateFormats_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        const QLocale american(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        // Parsing follows the default locale: "03/11/2026" is 3 November under British day-first
        // order, while the American "11/3/26" reads the same day month-first with a two-digit
        // year.
        QTest::newRow("nominal: current format") << british << "03/11/2026" << QDate(2026, 11, 3);
        QTest::newRow("nominal: two-digit year") << american << "11/3/26" << QDate(2026, 11, 3);
        // ISO dates are read whatever the locale, so a date written before a format change still
        // counts.
        QTest::newRow("nominal: ISO after the format changed")
            << german << "2026-11-03" << QDate(2026, 11, 3);
        QTest::newRow("nominal: spaces around") << german << " 03.11.2026 " << QDate(2026, 11, 3);
        // Under German the slash form is refused, even though another locale would read it.
        QTest::newRow("robustness: another locale's format") << german << "11/3/2026" << QDate();
        // 31 February does not exist, so the result is an invalid QDate rather than a day carried
        // into March.
        QTest::newRow("robustness: no such day") << british << "31/02/2026" << QDate();
        QTest::newRow("robustness: words") << british << "soon" << QDate();
        QTest::newRow("robustness: empty") << british << "" << QDate();
        // "12/31/2005" would have month 31 under British day-first order, so it is refused.
        QTest::newRow("robustness: written under another locale")
            << british << "12/31/2005" << QDate();
        QTest::newRow("nominal: ISO date") << british << "2005-12-14" << QDate(2005, 12, 14);
        QTest::newRow("robustness: not a date") << british << "yesterday" << QDate();
    }

    void lastCheckDateFormats()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // The default locale is restored before the comparison, so a failing row cannot leave
        // later tests under another locale.
        QLocale::setDefault(locale);
        const QDate parsed = ParseLastCheckDate(text);
        QLocale::setDefault(QLocale::system());
        QCOMPARE(parsed, date);
    }

    void recordOfAutomaticCheck_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("after"); // entries of [Update], the date as "today"
        // From an empty file the first automatic check writes the first values: checking on, not
        // on every start, every 7 days, and today's date.
        QTest::newRow("nominal: first check writes the first values")
            << ""
            << QStringList{"UpdateOn=1", "UpdateEvery=0", "UpdateEveryNo=7",
                           "UpdateLastCheck=today"};
        QTest::newRow("robustness: unreadable date keeps the user's choices")
            << "[Update]\nUpdateOn=1\nUpdateEvery=1\nUpdateEveryNo=3\nUpdateLastCheck=soon\n"
            << QStringList{"UpdateOn=1", "UpdateEvery=1", "UpdateEveryNo=3",
                           "UpdateLastCheck=today"};
        // A key already present keeps its place and value; the missing first values are added
        // after it, which is why UpdateEvery comes first here.
        QTest::newRow("nominal: choices made before the first check are kept")
            << "[Update]\nUpdateEvery=1\n"
            << QStringList{"UpdateEvery=1", "UpdateOn=1", "UpdateEveryNo=7",
                           "UpdateLastCheck=today"};
        // A readable earlier date means the choices were already recorded, so only the date
        // changes.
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
        // "yesterday" becomes yesterday's date in the current short format before writing, so that
        // row sees a readable earlier check; "soon" is left as written.
        QVERIFY(WriteAll(
            SettingsFilePath(),
            before.replace("yesterday", today.addDays(-1).toString(ShortDateFormat())).toUtf8()));
        RecordAutomaticUpdateCheck(today);
        // Splitting on an optional CR before each LF reads the file whichever line ends it has,
        // and empty lines are dropped.
        const QStringList lines =
            settingsText().split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        // Every line after the [Update] header is compared in order, so both the values and their
        // positions are checked.
        QCOMPARE(lines.mid(lines.indexOf("[Update]") + 1),
                 after.replaceInStrings("today", todayText));
    }

    void unparsableLastCheckKeepsChoices()
    {
        // "31.02.26" names no real day, so the schedule treats the program as never checked.
        QVERIFY(WriteAll(SettingsFilePath(), "[Update]\r\nUpdateOn=1\r\nUpdateEvery=0\r\n"
                                             "UpdateEveryNo=30\r\nUpdateLastCheck=31.02.26\r\n"));
        TUpdateRig rig;
        rig.server.serve(UpdateFiles::VersionFile, VersionFile("1.2.0.0"));
        rig.checker.ScheduleUpdateCheck();
        QVERIFY(rig.checker.isTimerArmed()); // never checked, as far as anyone can tell
        // The timer's check finds the running version on the server, so no question is asked, yet
        // the date is rewritten.
        QVERIFY(rig.run(false));

        const TSettingsFile settings;
        // The user's choices, including the 30-day interval, survive; only the date is replaced by
        // today's.
        QCOMPARE(settings.readString(Update(), "UpdateOn", ""), "1");
        QCOMPARE(settings.readString(Update(), "UpdateEvery", ""), "0");
        QCOMPARE(settings.readString(Update(), "UpdateEveryNo", ""), "30");
        QCOMPARE(ReadUpdateSchedule().lastCheck, QDate::currentDate());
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
        // A port nothing listens on makes the connection fail; the check is still recorded and,
        // being automatic, shows no message.
        if (!serverListening)
            UseServer(QString("http://127.0.0.1:%1").arg(TTestHttpServer::unusedPort()));
        QVERIFY(rig.run(false));
        QVERIFY(rig.dialogs.asked.isEmpty());
        QCOMPARE(ReadUpdateSchedule().lastCheck, QDate::currentDate());
        // UpdateEveryNo 7 shows the first values were written as well as the date.
        QCOMPARE(TSettingsFile().readInteger(Update(), "UpdateEveryNo", 0), 7);
    }

    void manualCheckWritesNoDate()
    {
        TUpdateRig rig;
        rig.server.serve(UpdateFiles::VersionFile, VersionFile("1.2.0.0"));
        QVERIFY(rig.run(true));
        QCOMPARE(rig.dialogs.texts(), QStringList{LatestInstalled});
        // A manual check leaves the schedule alone: neither the date nor the first values are
        // written.
        QVERIFY(!settingsText().contains("UpdateLastCheck"));
        QVERIFY(!settingsText().contains("UpdateEveryNo"));
    }

    void updateAddress_data()
    {
        QTest::addColumn<QString>("server"); // "-": no Update/Server entry
        QTest::addColumn<QString>("address");
        QTest::newRow("nominal: the maker's server by default")
            << "-"
            << "https://update.vantrel.example/zok/tools/zok_version.txt";
        QTest::newRow("nominal: the configured server's scheme")
            << "http://127.0.0.1:8080"
            << "http://127.0.0.1:8080/zok/tools/zok_version.txt";
        // A trailing slash on the configured base does not double up where the file's path is
        // joined on.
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
        // The file's path is appended to the configured base, keeping the base's scheme.
        QCOMPARE(UpdateAddress(UpdateFiles::VersionFile), QUrl(address));
    }

    void standardLimits()
    {
        // Version file: 64 KiB, with 30 s both for a stall and for the whole download; setup
        // program: 200 MiB, a 30 s stall and 15 minutes in all.
        const TUpdateLimits limits = TUpdateLimits::Standard();
        QCOMPARE(limits.versionFile.largestSize, 64 * 1024);
        QCOMPARE(limits.setupProgram.largestSize, 200 * MB);
        QCOMPARE(limits.versionFile.stall, 30s);
        QCOMPARE(limits.setupProgram.stall, 30s);
        QCOMPARE(limits.versionFile.total, 30s);
        QCOMPARE(limits.setupProgram.total, 15min);
    }

    // ---- the signed manifest

    void manifestForm_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        // 64 hex characters: "a" repeated parses to 32 bytes of 0xaa, which manifestForm checks.
        const QByteArray digest(64, 'a');
        // The one accepted form: a fixed first line, then product, version, size and sha256 in
        // this order, each ended by a single LF.
        const QByteArray good = "KOVA setup manifest 1\nproduct=KOVA\nversion=1.3.0.0\n"
                                "size=5242880\nsha256=" +
                                digest + "\n";
        QTest::newRow("nominal: the one form") << good << true;
        // Any other line end, a missing final LF, an extra line or a reordered key is refused
        // rather than tolerated.
        QTest::newRow("robustness: CR LF line ends")
            << QByteArray(good).replace("\n", "\r\n") << false;
        QTest::newRow("robustness: no last line feed") << good.chopped(1) << false;
        QTest::newRow("robustness: a line added") << good + "note=x\n" << false;
        QTest::newRow("robustness: keys reordered")
            << QByteArray(good).replace("product=KOVA\nversion=1.3.0.0",
                                        "version=1.3.0.0\nproduct=KOVA")
            << false;
        QTest::newRow("robustness: another form's first line")
            << QByteArray(good).replace("manifest 1", "manifest 2") << false;
        QTest::newRow("robustness: version not whole numbers")
            << QByteArray(good).replace("1.3.0.0", "1.3.0.0-beta") << false;
        // A sign or a zero is refused, so size must be a positive plain decimal.
        QTest::newRow("robustness: size with a sign")
            << QByteArray(good).replace("5242880", "+5242880") << false;
        QTest::newRow("robustness: size zero") << QByteArray(good).replace("5242880", "0") << false;
        // Only lower-case hex of exactly 64 characters is read.
        QTest::newRow("robustness: digest in capitals")
            << QByteArray(good).replace(digest, QByteArray(64, 'A')) << false;
        QTest::newRow("robustness: digest short")
            << QByteArray(good).replace(digest, QByteArray(62, 'a')) << false;
        QTest::newRow("robustness: empty") << QByteArray() << false;
    }

    void manifestForm()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        const std::optional<TSetupManifest> manifest = ParseManifest(text);
        QCOMPARE(manifest.has_value(), read);
        if (read) {
            QCOMPARE(manifest->product, "KOVA");
            QCOMPARE(manifest->version, "1.3.0.0");
            QCOMPARE(manifest->size, 5242880);
            QCOMPARE(manifest->sha256, QByteArray(32, '\xaa'));
            // Writing the parsed manifest back gives the same bytes, so ParseManifest and
            // ManifestText round-trip for the one form.
            QCOMPARE(ManifestText(*manifest), text);
        }
    }

    void verifySetupProgram_data()
    {
        // Signed with m_signer, whose key initTestCase installed; the program is only bytes to
        // hash here and is never run.
        const QByteArray program = "MZ setup program";
        const TSignedRelease release = m_signer.signRelease(program, "1.3.0.0");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QByteArray>("signature"); // "-": no signature file
        QTest::addColumn<QString>("announced");
        QTest::addColumn<bool>("ownKey"); // false: the maker's key is in force
        QTest::addColumn<TSetupVerdict>("verdict");
        // Rows made by row use the test key; the last two rows are written out in full to vary the
        // signature file and the key.
        const auto row = [&](const char* name, const QByteArray& contents,
                             const TSignedRelease& signedRelease, const QString& announced,
                             TSetupVerdict verdict) {
            QTest::newRow(name) << contents << signedRelease.manifest << signedRelease.signature
                                << announced << true << verdict;
        };
        row("nominal: signed, announced", program, release, "1.3.0.0", TSetupVerdict::Accepted);
        // With nothing announced, the version is only compared with the running 1.2.0.0.
        row("nominal: signed, nothing announced (at the start)", program, release, "",
            TSetupVerdict::Accepted);
        // Same length, one byte different: the digest is compared, not only the size.
        row("robustness: one byte changed", "MZ setup progran", release, "",
            TSetupVerdict::WrongProgram);
        row("robustness: byte appended", program + '\0', release, "", TSetupVerdict::WrongProgram);
        row("robustness: program missing", QByteArray(), release, "", TSetupVerdict::WrongProgram);
        row("robustness: older version, genuinely signed", program,
            m_signer.signRelease(program, "1.1.0.0"), "9.9.9.9", TSetupVerdict::NotNewer);
        row("robustness: the running version, genuinely signed", program,
            m_signer.signRelease(program, "1.2.0.0"), "", TSetupVerdict::NotNewer);
        row("robustness: signed for another version than announced", program,
            m_signer.signRelease(program, "1.4.0.0"), "1.3.0.0", TSetupVerdict::NotAnnounced);
        row("robustness: another product", program,
            m_signer.signRelease(program, "1.3.0.0", "KOVA Lite"), "", TSetupVerdict::OtherProduct);
        // Changing the manifest after signing breaks the signature, so no field of it counts
        // without a valid one.
        row("robustness: manifest changed after signing", program,
            {QByteArray(release.manifest).replace("1.3.0.0", "1.3.0.1"), release.signature}, "",
            TSetupVerdict::BadSignature);
        row("robustness: empty signature", program, {release.manifest, ""}, "",
            TSetupVerdict::BadSignature);
        // A signature cut by one byte, or one followed by a newline, is refused: the signature
        // file must hold exactly the signature bytes.
        row("robustness: short signature", program, {release.manifest, release.signature.left(63)},
            "", TSetupVerdict::BadSignature);
        row("robustness: signature with more after it", program,
            {release.manifest, release.signature + '\n'}, "", TSetupVerdict::BadSignature);
        row("robustness: signed by another key", program,
            TTestSigner().signRelease(program, "1.3.0.0"), "", TSetupVerdict::BadSignature);
        QTest::newRow("robustness: no signature file")
            << program << release.manifest << QByteArray("-") << QString() << true
            << TSetupVerdict::BadSignature;
        // With the override cleared, the built-in key is in force, and it does not accept a
        // signature made with the test key.
        QTest::newRow("robustness: maker's key does not accept a test signature")
            << program << release.manifest << release.signature << QString() << false
            << TSetupVerdict::BadSignature;
    }

    void verifySetupProgram()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QByteArray, manifest);
        QFETCH(QByteArray, signature);
        QFETCH(QString, announced);
        QFETCH(bool, ownKey);
        QFETCH(TSetupVerdict, verdict);
        const TSetupFiles files = TSetupFiles::inDownloadFolder();
        // A row with empty contents writes no program file at all.
        if (!contents.isEmpty())
            QVERIFY(WriteAll(files.program, contents));
        QVERIFY(WriteAll(files.manifest, manifest));
        if (signature != "-")
            QVERIFY(WriteAll(files.signature, signature));
        // The override is cleared for this one call and restored before the comparison, so a
        // failing row cannot leave later tests on the built-in key.
        if (!ownKey)
            OverrideSetupPublicKey({});
        const TSetupVerdict result = VerifySetupProgram(files, "1.2.0.0", announced);
        OverrideSetupPublicKey(m_signer.publicKey());
        QCOMPARE(result, verdict);
    }

    void signatureCheckNeedsItsModule_data()
    {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<bool>("signedWith");
        // With a module name that does not exist, IsSignedWith must answer false even for a
        // genuine signature.
        QTest::newRow("nominal: the signature module") << QByteArray(SignatureModule) << true;
        QTest::newRow("robustness: the module missing, nothing counts as signed")
            << QByteArray("libkovanothing.so") << false;
    }

    void signatureCheckNeedsItsModule()
    {
        QFETCH(QByteArray, module);
        QFETCH(bool, signedWith);
        const QByteArray message = "KOVA 1.3.0.0";
        QCOMPARE(IsSignedWith(m_signer.publicKey(), m_signer.sign(message), message, module),
                 signedWith);
    }

    void olderSetupLeftInFolderIsNeverStarted()
    {
        writeSetupFiles(setupProgram(), m_signer.signRelease(setupProgram(), "1.1.0.0"));
        TScriptedDialogs dialogs;
        QVERIFY(!StartVerifiedSetupProgram(dialogs));
        QCOMPARE(dialogs.texts(), QStringList{Unverified});
        // Starting refuses it, shows the unverified message and empties the download folder, and
        // the missing marker shows the script never ran.
        QVERIFY(downloadedFiles().isEmpty());
        QVERIFY(!QFile::exists(marker()));
    }

    // ---- checks that find no newer version, and every other way a check can end

    void checkWithoutNewerVersion_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<TIcon>("icon");
        QTest::newRow("nominal: same version")
            << VersionFile("1.2.0.0") << LatestInstalled << TIcon::Information;
        QTest::newRow("nominal: older version")
            << VersionFile("1.1.9.9") << LatestInstalled << TIcon::Information;
        // "1.2" has fewer parts and counts as not newer than the running 1.2.0.0.
        QTest::newRow("nominal: fewer parts")
            << VersionFile("1.2") << LatestInstalled << TIcon::Information;
        QTest::newRow("robustness: no KOVA section")
            << QByteArray("[Other]\r\nCurrentVersion=1.3.0.0\r\n") << Unreadable << TIcon::Warning;
        QTest::newRow("robustness: no CurrentVersion key")
            << QByteArray("[KOVA]\r\nVersion=1.3.0.0\r\n") << Unreadable << TIcon::Warning;
        QTest::newRow("robustness: version not whole numbers")
            << VersionFile("1.x.0.0") << Unreadable << TIcon::Warning;
        // The explicit length 10 keeps the two NUL bytes, which would otherwise end the literal.
        QTest::newRow("robustness: not a settings file")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << Unreadable << TIcon::Warning;
        QTest::newRow("robustness: empty file") << QByteArray() << Unreadable << TIcon::Warning;
    }

    void checkWithoutNewerVersion()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        QFETCH(TIcon, icon);
        // Each row runs as a manual and an automatic check; init between the passes clears what
        // the first pass left.
        for (const bool manual : {true, false}) {
            init();
            TUpdateRig rig;
            rig.server.serve(UpdateFiles::VersionFile, body);
            QVERIFY(rig.run(manual));

            // Only a manual check reports; an automatic one that finds nothing newer or cannot
            // read the file stays silent.
            QCOMPARE(rig.dialogs.texts(), manual ? QStringList{shown} : QStringList());
            for (const TScriptedDialogs::Asked& box : rig.dialogs.asked) {
                QCOMPARE(box.caption, Caption);
                QCOMPARE(box.icon, icon);
            }
            QCOMPARE(rig.dialogs.askedUnderHourglass, 0);
            // Only the version file is requested and kept in the download folder; nothing of a
            // setup is fetched.
            QCOMPARE(rig.server.requestedPaths(), QStringList{UpdateFiles::VersionFile});
            QCOMPARE(downloadedFiles(), QStringList{"zok_version.txt"});
            QVERIFY(!rig.checker.installOnClose());
        }
    }

    void versionFileDownloadEndings_data()
    {
        QTest::addColumn<TTestResponse>("response"); // status 0: no server listening
        QTest::addColumn<int>("stallMs");            // 0: the standard limits
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<QString>("shown");
        // The body announces a newer version, so only the status can end the check.
        const auto withStatus = [](int status) {
            TTestResponse response;
            response.status = status;
            response.body = VersionFile("1.3.0.0");
            return response;
        };
        // Status 0 is never sent: the test switches the address to an unused port instead, for a
        // refused connection.
        TTestResponse noServer;
        noServer.status = 0;
        QTest::newRow("robustness: no connection") << noServer << 0 << 0 << NoConnection;
        QTest::newRow("robustness: closed in the middle of the header")
            << RawResponse("HTTP/1.1 200 OK\r\nContent-Le") << 0 << 0
            << Failure(ServerErrorNoAnswer, Information);
        QTest::newRow("robustness: a status line that is not HTTP")
            << RawResponse("SSH-2.0-OpenSSH_9.2\r\n\r\n") << 0 << 0
            << Failure(ServerErrorNoAnswer, Information);
        QTest::newRow("robustness: server error 404")
            << withStatus(404) << 0 << 0 << Failure(ServerError404, Information);
        QTest::newRow("robustness: server error 500")
            << withStatus(500) << 0 << 0 << Failure(ServerError500, Information);
        QTest::newRow("robustness: 1 GiB announced")
            << HugeResponse(OneGiB, true) << 0 << 0 << Failure(TooLarge, Information);
        QTest::newRow("robustness: 1 GiB not announced")
            << HugeResponse(OneGiB, false) << 0 << 0 << Failure(TooLarge, Information);
        // 64 KiB and one byte, one past the version file's limit.
        QTest::newRow("robustness: one byte past 64 KB")
            << TTestResponse{200, QByteArray(64 * 1024 + 1, 'x'), {}, 0, 0, false, 0, false, {}}
            << 0 << 0 << Failure(TooLarge, Information);
        // These two rows each shorten one time limit through RowLimits and expect that limit's
        // message.
        QTest::newRow("robustness: server stalls") << StalledResponse(VersionFile("1.3.0.0"), 4)
                                                   << 2000 << 0 << Failure(Stalled, Information);
        QTest::newRow("robustness: server drips") << PacedResponse(VersionFile("1.3.0.0"), 1, 300)
                                                  << 0 << 3000 << Failure(TimedOut, Information);
    }

    void versionFileDownloadEndings()
    {
        QFETCH(TTestResponse, response);
        QFETCH(int, stallMs);
        QFETCH(int, totalMs);
        QFETCH(QString, shown);
        const TUpdateLimits limits = RowLimits(stallMs, totalMs);
        for (const bool manual : {true, false}) {
            init();
            TUpdateRig rig({}, limits);
            rig.server.serve(UpdateFiles::VersionFile, response);
            // Status 0 marks the row that needs a refused connection rather than an answer.
            if (response.status == 0)
                UseServer(QString("http://127.0.0.1:%1").arg(TTestHttpServer::unusedPort()));
            QVERIFY(rig.run(manual));

            QCOMPARE(rig.dialogs.texts(), manual ? QStringList{shown} : QStringList());
            for (const TScriptedDialogs::Asked& box : rig.dialogs.asked) {
                QCOMPARE(box.caption, Caption);
                QCOMPARE(box.icon, TIcon::Warning);
            }
            QCOMPARE(rig.dialogs.askedUnderHourglass, 0);
            QVERIFY(downloadedFiles().isEmpty()); // not even a partial file
            QVERIFY(!rig.checker.isChecking());
        }
        // The peak covers the whole process so far, including the 1 GiB rows, so staying under 100
        // MiB shows no body was held whole in memory.
        VERIFY_PEAK_MEMORY_BELOW(100 * MB);
    }

    void oversizedVersionFileRefusedAtTheLimit()
    {
        TUpdateRig rig;
        rig.server.serve(UpdateFiles::VersionFile, HugeResponse(OneGiB, false));
        QVERIFY(rig.run(true));
        QCOMPARE(rig.dialogs.texts(), QStringList{Failure(TooLarge, Information)});
        // Refused once 64 KB had come, not after the gigabyte: what the server could hand over
        // is what the connection's buffers hold.
        QVERIFY(rig.server.bodyBytesSent.value(UpdateFiles::VersionFile) < 32 * MB);
        QVERIFY(downloadedFiles().isEmpty());
        VERIFY_PEAK_MEMORY_BELOW(100 * MB);
    }

    void failedDownloadDoesNotReadEarlierVersionFile()
    {
        // A newer version file is already on disk; with the download failing, that older file must
        // not be read in its place.
        QVERIFY(WriteAll(VersionFilePath(), VersionFile("1.3.0.0")));
        TUpdateRig rig; // its server answers 404
        QVERIFY(rig.run(true));
        QCOMPARE(rig.dialogs.texts(), QStringList{Failure(ServerError404, Information)});
    }

    void redirectToPlainHttpRefused()
    {
        TUpdateRig rig;
        // The target is the same plain http server; being plain http is enough for refusal, so the
        // target path is never requested.
        rig.server.redirect(UpdateFiles::VersionFile,
                            rig.server.baseUrl() + "/elsewhere/zok_version.txt");
        rig.server.serve("/elsewhere/zok_version.txt", VersionFile("1.3.0.0"));
        QVERIFY(rig.run(true));
        QCOMPARE(rig.dialogs.texts(), QStringList{Failure(RedirectRefused, Information)});
        QCOMPARE(rig.server.requestedPaths(), QStringList{UpdateFiles::VersionFile});
        QVERIFY(downloadedFiles().isEmpty());
    }

    void versionFileRedirects_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nominal: two https redirects") << 2 << LatestInstalled;
        QTest::newRow("boundary: five https redirects") << 5 << LatestInstalled;
        QTest::newRow("robustness: six https redirects")
            << 6 << Failure(TooManyRedirects, Information);
    }

    void versionFileRedirects()
    {
        // HTTPS needs a TLS backend; without one the test is skipped rather than failed.
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        QFETCH(int, hops);
        QFETCH(QString, shown);
        TUpdateRig rig;
        // A second, HTTPS server becomes the configured one; the rig's own plain server is left
        // unused.
        TTestHttpServer secure(TTestHttpServer::TScheme::Https);
        UseServer(secure.baseUrl());
        QString from = UpdateFiles::VersionFile;
        // Builds a chain: the version file's path redirects to /hop1/zok_version.txt, that to
        // /hop2/..., and the last path serves the file. Five hops are followed; six are refused.
        for (int hop = 1; hop <= hops; ++hop) {
            const QString to = QStringLiteral("/hop%1/zok_version.txt").arg(hop);
            secure.redirect(from, secure.baseUrl() + to);
            from = to;
        }
        secure.serve(from, VersionFile("1.2.0.0"));
        QVERIFY(rig.run(true));
        QCOMPARE(rig.dialogs.texts(), QStringList{shown});
        QCOMPARE(downloadedFiles(),
                 shown == LatestInstalled ? QStringList{"zok_version.txt"} : QStringList());
    }

    // ---- a newer version

    void newerVersionInstalledOnClose()
    {
        // Two Yes answers: to downloading, then to closing the program.
        TUpdateRig rig({TAnswer::Yes, TAnswer::Yes});
        offerUpdate(rig.server);
        QVERIFY(rig.run(true));

        QCOMPARE(rig.dialogs.texts(), (QStringList{NewerQuestion, CloseQuestion}));
        for (const TScriptedDialogs::Asked& box : rig.dialogs.asked) {
            QCOMPARE(box.caption, Caption);
            QCOMPARE(box.icon, TIcon::Question);
            QCOMPARE(box.buttons, TDialogs::TButtons::YesNo);
        }
        QCOMPARE(rig.dialogs.askedUnderHourglass, 0);
        // Files are fetched in this order, so manifest and signature are in hand before the
        // program is requested.
        QCOMPARE(rig.server.requestedPaths(),
                 (QStringList{UpdateFiles::VersionFile, UpdateFiles::SetupManifest,
                              UpdateFiles::ManifestSignature, UpdateFiles::SetupProgram}));
        // The downloaded program is the served bytes exactly and verifies as accepted.
        QCOMPARE(ReadAllOrMarker(TSetupFiles::inDownloadFolder().program), setupProgram());
        QCOMPARE(VerifySetupProgram(TSetupFiles::inDownloadFolder(), "1.2.0.0", "1.3.0.0"),
                 TSetupVerdict::Accepted);
        // Install on close is set, exactly one close request is sent, and the progress window is
        // hidden again.
        QVERIFY(rig.checker.installOnClose());
        QVERIFY(rig.askedToClose());
        QCOMPARE(rig.closeRequested.size(), 1);
        QVERIFY(!ProgressWindow()->isVisible());
    }

    void newerVersionDeclined_data()
    {
        QTest::addColumn<QList<TAnswer>>("answers");
        QTest::addColumn<QStringList>("downloads");
        QTest::newRow("nominal: No to the download")
            << QList<TAnswer>{TAnswer::No} << QStringList{"zok_version.txt"};
        // Declining to close keeps every downloaded file, sorted by name, yet nothing is installed
        // on close.
        QTest::newRow("nominal: No to closing keeps the setup")
            << QList<TAnswer>{TAnswer::Yes, TAnswer::No}
            << QStringList{"setup_kova.exe", "setup_kova.manifest", "setup_kova.manifest.sig",
                           "zok_version.txt"};
    }

    void newerVersionDeclined()
    {
        QFETCH(QList<TAnswer>, answers);
        QFETCH(QStringList, downloads);
        TUpdateRig rig(answers);
        offerUpdate(rig.server);
        QVERIFY(rig.run(true));
        // Only as many questions are asked as answers given: a No ends the check.
        QCOMPARE(rig.dialogs.asked.size(), answers.size());
        QCOMPARE(downloadedFiles(), downloads);
        QVERIFY(!rig.checker.installOnClose());
        QVERIFY(!rig.askedToClose());
    }

    // The checker shows nothing itself: it says when it is busy, and each busy time ends, the
    // last at the check's end.
    void busyTimesPairUp_data() { newerVersionDeclined_data(); }
    void busyTimesPairUp()
    {
        QFETCH(QList<TAnswer>, answers);
        TUpdateRig rig(answers);
        offerUpdate(rig.server);
        QSignalSpy busy(&rig.checker, &TUpdateChecker::busyChanged);
        QVERIFY(rig.run(true));
        // Index i must carry true when even and false when odd, so four signals read true, false,
        // true, false; an odd count would leave a busy time open.
        QVERIFY(!busy.isEmpty());
        QCOMPARE(busy.size() % 2, 0);
        for (int i = 0; i < busy.size(); ++i)
            QCOMPARE(busy[i].first().toBool(), i % 2 == 0);
        // Each busy time has ended before every question.
        QCOMPARE(rig.dialogs.askedUnderHourglass, 0);
    }

    void automaticCheckAsksTheSameQuestions()
    {
        TUpdateRig rig({TAnswer::Yes, TAnswer::Yes});
        offerUpdate(rig.server);
        QVERIFY(rig.run(false));
        QCOMPARE(rig.dialogs.texts(), (QStringList{NewerQuestion, CloseQuestion}));
        QVERIFY(rig.checker.installOnClose());
        QVERIFY(rig.askedToClose());
        // An automatic check that leads to an install is still recorded with today's date.
        QCOMPARE(ReadUpdateSchedule().lastCheck, QDate::currentDate());
    }

    void updateThatIsNotTheAnnouncedNewerVersionIsRefused_data()
    {
        QTest::addColumn<QByteArray>("announced");
        QTest::addColumn<QString>("signedVersion");
        QTest::newRow("robustness: older signed setup announced as newer")
            << QByteArray("9.9.9.9") << "1.1.0.0";
        QTest::newRow("robustness: the running version announced as newer")
            << QByteArray("9.9.9.9") << "1.2.0.0";
        QTest::newRow("robustness: signature over another version")
            << QByteArray("1.3.0.0") << "1.4.0.0";
    }

    void updateThatIsNotTheAnnouncedNewerVersionIsRefused()
    {
        QFETCH(QByteArray, announced);
        QFETCH(QString, signedVersion);
        for (const bool manual : {true, false}) {
            init();
            TUpdateRig rig({TAnswer::Yes, TAnswer::Yes});
            // The version file announces one version while the signed manifest names
            // signedVersion.
            offerUpdate(rig.server, announced, signedVersion);
            QVERIFY(rig.run(manual));

            QCOMPARE(rig.dialogs.texts(), (QStringList{NewerQuestion, Unverified}));
            // The refusal is shown as a warning, after the download question.
            QCOMPARE(rig.dialogs.asked[1].icon, TIcon::Warning);
            // Refused on its manifest: the setup program was never fetched, and nothing of the
            // update is left behind to be started.
            QVERIFY(!rig.server.requestedPaths().contains(UpdateFiles::SetupProgram));
            QCOMPARE(downloadedFiles(), QStringList{"zok_version.txt"});
            QVERIFY(!rig.checker.installOnClose());
            QVERIFY(!rig.askedToClose());
            QVERIFY(!ProgressWindow()->isVisible());
            // Starting afterwards finds nothing to start and leaves no marker.
            QVERIFY(!StartVerifiedSetupProgram(rig.dialogs));
            QVERIFY(!QFile::exists(marker()));
        }
    }

    void unverifiedSetupIsNotOffered_data()
    {
        QTest::addColumn<QByteArray>("program");   // what the server sends as the setup program
        QTest::addColumn<QByteArray>("signature"); // "-": the server has none
        const QByteArray good = setupProgram();
        const QByteArray goodSignature = m_signer.signRelease(good, "1.3.0.0").signature;
        QTest::newRow("robustness: tampered setup, same size")
            << QByteArray(good).replace("started", "stolen!") << goodSignature;
        QTest::newRow("robustness: shorter setup") << good.chopped(1) << goodSignature;
        QTest::newRow("robustness: missing signature") << good << QByteArray("-");
        QTest::newRow("robustness: signed by someone else")
            << good << TTestSigner().signRelease(good, "1.3.0.0").signature;
    }

    void unverifiedSetupIsNotOffered()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, signature);
        TUpdateRig rig({TAnswer::Yes, TAnswer::Yes});
        offerUpdate(rig.server);
        // Replaces what offerUpdate served, so only the program or the signature differs from a
        // good release.
        rig.server.serve(UpdateFiles::SetupProgram, program);
        if (signature == "-")
            rig.server.serve(UpdateFiles::ManifestSignature,
                             TTestResponse{404, "gone", {}, 0, 0, false, 0, true, {}});
        else
            rig.server.serve(UpdateFiles::ManifestSignature, signature);
        QVERIFY(rig.run(false));

        // A missing signature shows as a failed download of the software update; a wrong program
        // or signature shows as unverified.
        const QString shown =
            signature == "-" ? Failure(ServerError404, SoftwareUpdate) : Unverified;
        QCOMPARE(rig.dialogs.texts(), (QStringList{NewerQuestion, shown}));
        QCOMPARE(rig.dialogs.asked[1].caption, Caption);
        QCOMPARE(rig.dialogs.asked[1].icon, TIcon::Warning);
        // Whatever failed, only the version file is left.
        QCOMPARE(downloadedFiles(), QStringList{"zok_version.txt"});
        QVERIFY(!rig.checker.installOnClose());
        QVERIFY(!rig.askedToClose());
    }

    void setupDownloadEndings_data()
    {
        QTest::addColumn<qint64>("signedSize"); // the size the manifest names; 0: the program's
        QTest::addColumn<TTestResponse>("program");
        QTest::addColumn<int>("stallMs"); // 0: the standard limits
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("programRequested");
        const QByteArray program = setupProgram();
        TTestResponse missing;
        missing.status = 500;
        QTest::newRow("robustness: server error")
            << qint64(0) << missing << 0 << 0 << Failure(ServerError500, SoftwareUpdate) << true;
        // The manifest names 1229 MiB, above the 200 MiB limit, so the manifest alone refuses it
        // and the program is never requested.
        QTest::newRow("robustness: manifest names 1.2 GiB")
            << qint64(1229 * MB) << HugeResponse(1229 * MB, true) << 0 << 0
            << Failure(TooLarge, SoftwareUpdate) << false;
        // The manifest names the real small size while the server announces 1229 MiB; the download
        // is refused once requested.
        QTest::newRow("robustness: 1.2 GiB announced for a small setup")
            << qint64(program.size()) << HugeResponse(1229 * MB, true) << 0 << 0
            << Failure(TooLarge, SoftwareUpdate) << true;
        // The same without an announced length: refused as the bytes pass the limit.
        QTest::newRow("robustness: 1.2 GiB sent for a small setup, not announced")
            << qint64(program.size()) << HugeResponse(1229 * MB, false) << 0 << 0
            << Failure(TooLarge, SoftwareUpdate) << true;
        QTest::newRow("robustness: server stalls")
            << qint64(0) << StalledResponse(program, 8) << 2000 << 0
            << Failure(Stalled, SoftwareUpdate) << true;
        QTest::newRow("robustness: server drips")
            << qint64(0) << PacedResponse(program, 1, 300) << 0 << 3000
            << Failure(TimedOut, SoftwareUpdate) << true;
    }

    void setupDownloadEndings()
    {
        QFETCH(qint64, signedSize);
        QFETCH(TTestResponse, program);
        QFETCH(int, stallMs);
        QFETCH(int, totalMs);
        QFETCH(QString, shown);
        QFETCH(bool, programRequested);
        const TUpdateLimits limits = RowLimits(stallMs, totalMs);
        // Once the user has agreed to the download, its ending is reported in either kind of check.
        for (const bool manual : {true, false}) {
            init();
            TUpdateRig rig({TAnswer::Yes, TAnswer::Yes}, limits);
            offerUpdate(rig.server);
            // A positive size serves, at the same paths, a manifest naming that size instead of
            // the one offerUpdate signed.
            if (signedSize > 0)
                offerManifestFor(rig.server, signedSize);
            rig.server.serve(UpdateFiles::SetupProgram, program);
            QVERIFY(rig.run(manual));

            QCOMPARE(rig.dialogs.texts(), (QStringList{NewerQuestion, shown}));
            QCOMPARE(rig.dialogs.asked[1].icon, TIcon::Warning);
            QCOMPARE(rig.dialogs.askedUnderHourglass, 0);
            QCOMPARE(rig.server.requestedPaths().contains(UpdateFiles::SetupProgram),
                     programRequested);
            // Every refused download must have stopped before the server sent 200 MiB of it.
            QVERIFY(rig.server.bodyBytesSent.value(UpdateFiles::SetupProgram) < 200 * MB);
            QCOMPARE(downloadedFiles(), QStringList{"zok_version.txt"}); // no partial file
            QVERIFY(!rig.checker.installOnClose());
            QVERIFY(!ProgressWindow()->isVisible());
        }
        VERIFY_PEAK_MEMORY_BELOW(100 * MB);
    }

    void progressWindowDuringSlowDownloadAndCancel()
    {
        TUpdateRig rig({TAnswer::Yes});
        offerUpdate(rig.server);
        // The stalling response keeps the download open, so the window can be inspected
        // mid-download.
        rig.server.serve(UpdateFiles::SetupProgram, StalledResponse(setupProgram(), 16));
        // checkNow is called without run, so the test can act while the check is still going.
        QVERIFY(rig.checker.checkNow(true));

        // QTRY polls, letting events run, until the window exists and is shown.
        QTRY_VERIFY(ProgressWindow() && ProgressWindow()->isVisible());
        QWidget* window = ProgressWindow();
        // The progress field must come to BytesDoneText(16, size), the same 16 passed to
        // StalledResponse.
        QTRY_COMPARE(progressField(window, "Progress :"), BytesDoneText(16, setupProgram().size()));
        QCOMPARE(window->windowTitle(), "Downloading KOVA 1.3.0.0 ...");
        QCOMPARE(progressField(window, "File :"), "setup_kova.exe");
        // Above its parent window only, never above the windows of everything else.
        QCOMPARE(window->windowType(), Qt::Tool);
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!window->isModal());
        const QMovie* picture = window->findChild<QLabel*>("imgDownloading")->movie();
        QVERIFY(picture && picture->state() == QMovie::Running);
        // The busy cursor stays up during the download.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(rig.checker.isChecking());
        // Only a complete download takes the setup program's name.
        QVERIFY(!QFile::exists(TSetupFiles::inDownloadFolder().program));

        // Cancelling ends the check at once: finished has fired by the time click returns, the
        // window is hidden, and no message follows.
        window->findChild<QPushButton*>("btnCancel")->click();
        QCOMPARE(rig.finished.size(), 1);
        QVERIFY(!window->isVisible());
        QCOMPARE(rig.dialogs.texts(), QStringList{NewerQuestion});
        QCOMPARE(downloadedFiles(), QStringList{"zok_version.txt"});
        QVERIFY(!rig.checker.installOnClose());
        QVERIFY(!rig.checker.isChecking());
    }

    void manualRequestWhileAutomaticCheckRuns()
    {
        TUpdateRig rig;
        // A slowly paced version file keeps the automatic check running while the manual request
        // arrives.
        rig.server.serve(UpdateFiles::VersionFile, PacedResponse(VersionFile("1.2.0.0"), 4, 10));
        rig.checker.tmrUpdateCheckTimer();
        QVERIFY(rig.checker.isChecking());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The manual request is refused with an information message instead of starting a second
        // check.
        QVERIFY(!rig.checker.checkNow(true));
        QCOMPARE(rig.dialogs.texts(), QStringList{AlreadyRunning});
        QCOMPARE(rig.dialogs.asked[0].icon, TIcon::Information);
        QVERIFY(rig.finished.wait(20000));

        QCOMPARE(rig.finished.size(), 1);
        // Only one request reached the server, from the check already running.
        QCOMPARE(rig.server.requests.size(), 1);
        // The running check now reports as the user asked, and is still recorded as automatic.
        QCOMPARE(rig.dialogs.texts(), (QStringList{AlreadyRunning, LatestInstalled}));
        QCOMPARE(ReadUpdateSchedule().lastCheck, QDate::currentDate());
    }

    void automaticCheckDueWhileManualCheckRuns()
    {
        TUpdateRig rig;
        rig.server.serve(UpdateFiles::VersionFile, PacedResponse(VersionFile("1.2.0.0"), 4, 10));
        // The manual check is started first and still running when the timer's slot is called.
        QVERIFY(rig.checker.checkNow(true));
        rig.checker.tmrUpdateCheckTimer(); // the start-up check falls due meanwhile
        QVERIFY(rig.finished.wait(20000));

        // Both requests end in a single check, with one request and one report.
        QCOMPARE(rig.finished.size(), 1);
        QCOMPARE(rig.server.requests.size(), 1);
        QCOMPARE(rig.dialogs.texts(), QStringList{LatestInstalled});
        // The running check stood in for the automatic one and was recorded for it.
        QCOMPARE(ReadUpdateSchedule().lastCheck, QDate::currentDate());
    }

    // ---- the start of the setup program (the window's close starts it: see the program's wiring)

    void setupChangedAfterDownloadIsNotStarted()
    {
        TUpdateRig rig({TAnswer::Yes, TAnswer::Yes});
        offerUpdate(rig.server);
        QVERIFY(rig.run(true));
        QVERIFY(rig.checker.installOnClose());

        // Appending a line after the verified download changes the program, so starting it must
        // verify again and refuse.
        QFile setup(TSetupFiles::inDownloadFolder().program);
        QVERIFY(setup.open(QIODevice::Append));
        setup.write("echo more >> '" + marker().toUtf8() + "'\n");
        setup.close();
        QVERIFY(!StartVerifiedSetupProgram(rig.dialogs));
        QCOMPARE(rig.dialogs.texts().last(), Unverified);
        // The refused files are removed, leaving only the version file.
        QCOMPARE(downloadedFiles(), QStringList{"zok_version.txt"});
        QVERIFY(!QFile::exists(marker()));
    }

    void missingSetupIsNotStarted()
    {
        TScriptedDialogs dialogs;
        // With nothing downloaded, starting shows the unverified message.
        QVERIFY(!StartVerifiedSetupProgram(dialogs));
        QCOMPARE(dialogs.texts(), QStringList{Unverified});
    }
};

KOVA_TEST_MAIN(TestUpdate)
#include "tst_update.moc"
