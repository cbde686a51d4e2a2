/*
 * Tests the recovery copy of an open plan. TRecoverySchedule decides on a manual clock when a copy
 * is due, and TRecoveryStore writes, locks, lists and removes copies in one folder. TPlanRecovery
 * joins the two to a callback that gives the current copy, and it asks the user about copies left
 * behind. A copy outlives its program by being written from a crashed process whose store is never
 * destroyed, so a later store finds it abandoned. Each test starts from an empty Recovery folder
 * and no settings file. The dialogs are scripted, so the questions asked and the files left on
 * disk can be compared.
 */
#include "common/Folders.h"
#include "plan/PlanFile.h"
#include "plan/PlanRecovery.h"
#include "plan/RecoverySchedule.h"
#include "plan/RecoveryStore.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/support/CrashedProcess.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnusualFiles.h"
#include "tests/support/WriteFault.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Non-ASCII text, an ampersand, a percent sign and a line break in one step, so a copy that reads
// back equal shows each of them survives writing and reading.
TRecoveryCopy SampleCopy(const QString& name, int step = 3)
{
    TRecoveryCopy copy;
    copy.plan.KovaName = name;
    copy.plan.Author = QStringLiteral("Zoë Ångström");
    copy.plan.DateCreated = 46000;
    copy.plan.Steps[step] = name + QStringLiteral(": grow sales by 10% & open in Łódź\nline two");
    copy.fileName = QStringLiteral("/plans/with.dots/") + name + QStringLiteral(".kvp");
    copy.step = step;
    copy.written = QDateTime(QDate(2026, 3, 14), QTime(15, 9), Qt::UTC);
    return copy;
}

bool SamePlan(const TKova& a, const TKova& b)
{
    // Plans are compared by their serialized form, so every field that is saved counts.
    return TPlanFile::Serialize(a) == TPlanFile::Serialize(b);
}

} // namespace

// The recovery copy: when it is written, where it lives, who owns it, and what the next start
// makes of it.
class TestRecovery : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    // Reset to the Recovery folder before each test, and moved to a RAM disk by the row with
    // thousands of copies.
    QString m_folder;
    // Counts calls of the write callback given to a schedule.
    int m_writes = 0;

    // Hidden files are listed too. That is how the tests count a copy's plan, its description and
    // the lock.
    QStringList files() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

    // The path of a crashed program's copy of "Shop" without its suffix.
    QString abandonedCopyBase()
    {
        // A copy's files share an id before the first dot, so the base points at all of them once
        // a suffix is added.
        crashedWith(SampleCopy(QStringLiteral("Shop")));
        return m_folder + u'/' + files().constFirst().section(u'.', 0, 0);
    }

    // A copy left by a program that was killed while it held it: its store is never destroyed.
    void crashedWith(const TRecoveryCopy& copy)
    {
        // The store is allocated and never deleted, so its destructor never runs and the lock
        // stays as a killed program would leave it.
        InCrashedProcess([&] { (new TRecoveryStore(m_folder))->Write(copy); });
    }

private slots:
    void initTestCase()
    {
        CreateFolderPath(SettingsFolder());
        // Each copy offered holds its lock file open until the questions end: 10,000 of them need
        // more open files than the usual soft limit of 1,024.
        rlimit files{};
        // Raising the soft limit to the hard one lets the 10,000-copy row hold all its locks at
        // once.
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    void init()
    {
        // The folder goes with all its copies and locks, so no test sees another's.
        m_folder = m_root.filePath(QStringLiteral("Recovery"));
        QDir(m_folder).removeRecursively();
        m_writes = 0;
        // With no settings file the copy is kept by default, and only noCopyWhenTheUserTurnedItOff
        // turns it off.
        QFile::remove(SettingsFilePath());
    }

    // ---- the schedule

    void firstCopyTwoSecondsAfterTheLastChange()
    {
        TManualClock clock;
        TRecoverySchedule schedule(clock, [this] { ++m_writes; });
        schedule.Changed();
        clock.Advance(1000);
        // The second change at 1000 ms restarts the two-second wait, so the write falls at 1000 +
        // 2000 = 3000 ms, not 2000.
        schedule.Changed();
        clock.Advance(1999);
        QCOMPARE(m_writes, 0);
        clock.Advance(1);
        QCOMPARE(m_writes, 1);
        QCOMPARE(clock.Now(), 3000);
        clock.Advance(60000);
        QCOMPARE(m_writes, 1); // no change, no write
    }

    void continuousTypingWritesAtLeastEveryFiveSeconds()
    {
        TManualClock clock;
        QList<qint64> writtenAt;
        TRecoverySchedule schedule(clock, [&] { writtenAt << clock.Now(); });
        // A key every half second for two minutes, never a pause of two seconds.
        for (int key = 0; key < 240; ++key) {
            schedule.Changed();
            clock.Advance(500);
        }
        // With never a two-second pause, only the five-second limit writes: at 5000, 10000, ...,
        // 120000 ms, 24 writes in all.
        QList<qint64> everyFiveSeconds;
        for (qint64 at = 5000; at <= 120000; at += 5000)
            everyFiveSeconds << at;
        QCOMPARE(writtenAt, everyFiveSeconds);
        // The last key, once the typing stops.
        schedule.Changed();
        clock.Advance(2000);
        // The last change, at 120000 ms, is written 2000 ms later, at 122000.
        QCOMPARE(writtenAt.constLast(), 122000);
    }

    void steadyChangesAreWrittenWithinFiveSecondsOfTheFirst_data()
    {
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<qint64>("duration");
        QTest::newRow("nominal: a change every second for 20 s") << qint64(1000) << qint64(20000);
        QTest::newRow("a key every tenth of a second for 20 s") << qint64(100) << qint64(20000);
        // A change every QuietDelay - 1 ms never lets the quiet wait run out, so only the
        // five-second limit writes.
        QTest::newRow("a change just before each pause would end, for a minute")
            << qint64(TRecoverySchedule::QuietDelay - 1) << qint64(60000);
    }

    void steadyChangesAreWrittenWithinFiveSecondsOfTheFirst()
    {
        QFETCH(qint64, interval);
        QFETCH(qint64, duration);
        TManualClock clock;
        // Time of the oldest change not yet written. The callback measures each write's delay from
        // it and then clears it.
        std::optional<qint64> firstUnwritten;
        QList<qint64> delays;
        TRecoverySchedule schedule(clock, [&] {
            delays << clock.Now() - firstUnwritten.value();
            firstUnwritten.reset();
        });
        for (qint64 at = 0; at < duration; at += interval) {
            // Only the first change since the last write starts a new measurement.
            if (!firstUnwritten)
                firstUnwritten = clock.Now();
            schedule.Changed();
            clock.Advance(interval);
        }
        // One quiet delay after the last change is enough for that change to be written.
        clock.Advance(TRecoverySchedule::QuietDelay);
        QVERIFY(!firstUnwritten); // the last change is written too, once the changes stop
        // No change waits more than 5000 ms for its write.
        for (qint64 delay : delays)
            QVERIFY2(delay <= 5000, qPrintable(QString::number(delay)));
    }

    void cancelDropsTheWaitingWrite()
    {
        TManualClock clock;
        TRecoverySchedule schedule(clock, [this] { ++m_writes; });
        schedule.Changed();
        QVERIFY(schedule.Pending());
        // Cancel clears the waiting write, so a minute later nothing has been written.
        schedule.Cancel();
        QVERIFY(!schedule.Pending());
        clock.Advance(60000);
        QCOMPARE(m_writes, 0);
    }

    // ---- the store

    void writtenCopyReadsBackWhole()
    {
        // Quotes, angle brackets and a non-Latin script in the name go into both the plan and its
        // description.
        const TRecoveryCopy written = SampleCopy(QStringLiteral("Café \"Ωμέγα\" <2027>"), 15);
        crashedWith(written);
        TRecoveryStore store(m_folder);
        std::vector<TAbandonedCopy> copies = store.TakeAbandoned();
        QCOMPARE(copies.size(), std::size_t(1));
        // Copy() holds the copy as read, or nothing if it could not be read.
        const std::optional<TRecoveryCopy>& read = copies[0].Copy();
        QVERIFY(read);
        QVERIFY(SamePlan(read->plan, written.plan));
        QCOMPARE(read->fileName, written.fileName);
        QCOMPARE(read->step, 15);
        QCOMPARE(read->written, written.written);
        QCOMPARE(copies[0].PlanName(), written.plan.KovaName);
    }

    void removeDeletesTheCopyAndKeepsTheLock()
    {
        TRecoveryStore store(m_folder);
        // Write returns a result that converts to true on success and carries a reason otherwise.
        QVERIFY(store.Write(SampleCopy(QStringLiteral("Plan"))));
        QVERIFY(QFile::exists(store.PlanPath()));
        QCOMPARE(files().size(), 3); // plan, description, lock
        // Remove deletes the plan and its description but keeps the lock while the store lives.
        store.Remove();
        QVERIFY(!QFile::exists(store.PlanPath()));
        QCOMPARE(files().size(), 1);
    }

    void cleanEndOfTheOwnerLeavesNoLock()
    {
        {
            TRecoveryStore store(m_folder);
            store.Write(SampleCopy(QStringLiteral("Plan")));
            store.Remove();
        }
        // Destroying the store after Remove takes the lock too, leaving the folder empty.
        QVERIFY(files().isEmpty());
    }

    void copyOfARunningProgramIsLeftAlone()
    {
        TRecoveryStore running(m_folder);
        QVERIFY(running.Write(SampleCopy(QStringLiteral("Still typing"))));
        // A second store in the folder finds the first one's copy held by its lock and takes
        // nothing.
        TRecoveryStore starting(m_folder);
        QVERIFY(starting.TakeAbandoned().empty());
        QVERIFY(QFile::exists(running.PlanPath()));
    }

    void copiesComeNewestFirstAndAreHeldWhileOffered()
    {
        TRecoveryCopy older = SampleCopy(QStringLiteral("Older"));
        TRecoveryCopy newer = SampleCopy(QStringLiteral("Newer"));
        // Newer is written a minute later, and that decides the order of the offer.
        newer.written = older.written.addSecs(60);
        crashedWith(older);
        crashedWith(newer);
        TRecoveryStore first(m_folder);
        std::vector<TAbandonedCopy> copies = first.TakeAbandoned();
        QCOMPARE(copies.size(), std::size_t(2));
        QCOMPARE(copies[0].PlanName(), QStringLiteral("Newer"));
        QCOMPARE(copies[1].PlanName(), QStringLiteral("Older"));
        // A second program starting meanwhile does not offer them too.
        TRecoveryStore second(m_folder);
        // The first store's TakeAbandoned holds both copies through the TAbandonedCopy objects, so
        // while they live the second store finds nothing.
        QVERIFY(second.TakeAbandoned().empty());
        // Destroying the offered copies lets them go, so the second store now takes both.
        copies.clear();
        QCOMPARE(second.TakeAbandoned().size(), std::size_t(2));
    }

    void staleLockWithoutACopyIsCleared()
    {
        // A crashed store that wrote nothing leaves only its lock.
        InCrashedProcess([this] { new TRecoveryStore(m_folder); });
        QCOMPARE(files().size(), 1);
        TRecoveryStore store(m_folder);
        QVERIFY(store.TakeAbandoned().empty());
        QCOMPARE(files().size(), 1); // only the new program's own lock
    }

    // Each row puts damaged bytes, or none, in the plan file and may remove the description. It
    // also gives the name still expected from what is left.
    void damagedCopies_data()
    {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<bool>("description");
        QTest::addColumn<QString>("planName");
        QTest::newRow("robustness: plan cut short")
            << QByteArray("<?xml version=\"1.0\"?><Kova><Plan><KovaName>Cut") << true << "Shop";
        QTest::newRow("robustness: plan of NULs") << QByteArray(64, '\0') << true << "Shop";
        QTest::newRow("robustness: date that is not a number")
            << QByteArray("<Kova><Plan><Date>soon</Date></Plan></Kova>") << true << "Shop";
        QTest::newRow("robustness: plan file missing") << QByteArray() << true << "Shop";
        // With no description and a plan that does not read, no name is known and PlanName is
        // empty.
        QTest::newRow("robustness: no description either")
            << QByteArray("\xff\xfe<\0K\0") << false << "";
    }

    void damagedCopies()
    {
        QFETCH(QByteArray, plan);
        QFETCH(bool, description);
        QFETCH(QString, planName);
        crashedWith(SampleCopy(QStringLiteral("Shop")));
        // Every file of the copy starts with the same id before the first dot.
        const QString id = files().constFirst().section(u'.', 0, 0);
        const QString base = m_folder + u'/' + id;
        QFile::remove(base + QStringLiteral(".kvp"));
        // An empty row leaves the plan file removed.
        if (!plan.isEmpty())
            QVERIFY(WriteAll(base + QStringLiteral(".kvp"), plan));
        if (!description)
            QFile::remove(base + QStringLiteral(".json"));

        TRecoveryStore store(m_folder);
        std::vector<TAbandonedCopy> copies = store.TakeAbandoned();
        QCOMPARE(copies.size(), std::size_t(1));
        // A damaged copy is still returned, but with no Copy.
        QVERIFY(!copies[0].Copy());
        QCOMPARE(copies[0].PlanName(), planName);
        // Discard deletes the copy's files, and clearing the vector lets go of the copy.
        copies[0].Discard();
        copies.clear();
        QCOMPARE(files().size(), 1); // only the new program's own lock
    }

    // A plan entry of that kind is a damaged copy, removed with it; a description of that kind is
    // left out, and the plan is offered. Read the usual way, a FIFO would hold every start.
    void entryThatIsNotARegularFile_data()
    {
        QTest::addColumn<TUnusualFile>("unusual");
        QTest::addColumn<QString>("suffix");
        for (const char* suffix : {".kvp", ".json"}) {
            for (const auto& [name, unusual] : UnusualFileKinds())
                QTest::addRow("robustness: %s as %s", name, suffix) << unusual << suffix;
        }
    }

    void entryThatIsNotARegularFile()
    {
        QFETCH(TUnusualFile, unusual);
        QFETCH(QString, suffix);
        // One of the copy's files is replaced by an unusual entry of the row's kind.
        const QString base = abandonedCopyBase();
        QFile::remove(base + suffix);
        MakeUnusualFile(unusual, base + suffix);
        TRecoveryStore store(m_folder);
        std::vector<TAbandonedCopy> copies = store.TakeAbandoned();
        QCOMPARE(copies.size(), std::size_t(1));
        QCOMPARE(copies[0].PlanName(), QStringLiteral("Shop"));
        // With the description unusual, the plan is still offered, but the plan's own file name is
        // unknown.
        if (suffix == u".json") {
            QVERIFY(copies[0].Copy());
            QCOMPARE(copies[0].Copy()->fileName, QString()); // the description's
            return;
        }
        QVERIFY(!copies[0].Copy());
        copies[0].Discard();
        copies.clear();
        // Removed with the copy, but for a folder; only the new program's own lock is left.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 1);
    }

    void copyWithoutDescriptionIsStillOffered()
    {
        crashedWith(SampleCopy(QStringLiteral("Shop"), 7));
        // The description is overwritten with text that is not JSON.
        const QString id = files().constFirst().section(u'.', 0, 0);
        QVERIFY(WriteAll(m_folder + u'/' + id + QStringLiteral(".json"), "{not json"));
        TRecoveryStore store(m_folder);
        std::vector<TAbandonedCopy> copies = store.TakeAbandoned();
        QCOMPARE(copies.size(), std::size_t(1));
        QVERIFY(copies[0].Copy());
        QCOMPARE(copies[0].Copy()->plan.KovaName, QStringLiteral("Shop"));
        // Without a usable description, fileName is empty and step is the home page, while Written
        // still gives a valid time.
        QCOMPARE(copies[0].Copy()->fileName, QString());
        QCOMPARE(copies[0].Copy()->step, int(TRecoveryCopy::HomePage));
        QVERIFY(copies[0].Written().isValid());
    }

    void unwritableFolderWritesNothingAndSaysSo()
    {
        // A folder under /proc cannot be created, so Write fails and gives a reason.
        TRecoveryStore store(QStringLiteral("/proc/no-such-folder/Recovery"));
        const TFileWriteResult written = store.Write(SampleCopy(QStringLiteral("Plan")));
        QVERIFY(!written);
        QVERIFY(!written.reason.isEmpty());
        // Nothing was written, so there is nothing to take.
        QVERIFY(store.TakeAbandoned().empty());
    }

    void copyNotWrittenSaysWhyAndIsWrittenOnceItCanBe_data()
    {
        // Each row gives a write fault and whether it starts before the store is made.
        QTest::addColumn<TWriteFault::TKind>("fault");
        QTest::addColumn<bool>("fromTheStart");
        QTest::newRow("robustness: read-only folder")
            << TWriteFault::TKind::ReadOnlyFolder << false;
        QTest::newRow("robustness: read-only folder from the start, so no lock either")
            << TWriteFault::TKind::ReadOnlyFolder << true;
        QTest::newRow("robustness: full disk") << TWriteFault::TKind::FullDisk << false;
    }

    void copyNotWrittenSaysWhyAndIsWrittenOnceItCanBe()
    {
        QFETCH(TWriteFault::TKind, fault);
        QFETCH(bool, fromTheStart);
        if (fault == TWriteFault::TKind::ReadOnlyFolder && geteuid() == 0)
            QSKIP("root writes into a read-only folder; run as an ordinary user");
        TWriteFault unwritable;
        std::optional<TRecoveryStore> store;
        // The folder exists but is made unwritable before the store is made, so the store cannot
        // create its lock either.
        if (fromTheStart) {
            CreateFolderPath(m_folder);
            unwritable.start(fault, m_folder);
            store.emplace(m_folder);
        } else {
            store.emplace(m_folder);
            unwritable.start(fault, m_folder);
        }
        const TFileWriteResult failed = store->Write(SampleCopy(QStringLiteral("Plan")));
        // The reason returned matches the text TWriteFault gives for that fault.
        QCOMPARE(failed.reason, TWriteFault::reason(fault));
        QVERIFY(!failed);
        QVERIFY(!QFile::exists(store->PlanPath()));

        // With the fault lifted the same store writes, and the three files include a lock even in
        // the row that started without one.
        unwritable.reset();
        QVERIFY(store->Write(SampleCopy(QStringLiteral("Plan"))));
        QVERIFY(QFile::exists(store->PlanPath()));
        QCOMPARE(files().size(), 3); // plan, description, lock
    }

    // ---- what the start makes of the copies

    void offer_data()
    {
        // pick is the choice made. opened is whether the copy reaches the open callback, and
        // oldCopyKept is whether the crashed copy's plan file remains.
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("oldCopyKept");
        QTest::newRow("nominal: Recover opens it and makes it ours") << "Recover" << true << false;
        QTest::newRow("nominal: Discard deletes it") << "Discard" << false << false;
        QTest::newRow("nominal: Later keeps it") << "Later" << false << true;
    }

    void offer()
    {
        QFETCH(QString, pick);
        QFETCH(bool, opened);
        QFETCH(bool, oldCopyKept);
        const TRecoveryCopy left = SampleCopy(QStringLiteral("Bakery"), 4);
        crashedWith(left);
        // The crashed copy's plan file, looked for after the pick.
        const QString oldPlan = m_folder + u'/' + files().constFirst().section(u'.', 0, 0) + ".kvp";

        std::optional<TRecoveryCopy> open;
        // The first argument gives this program's current copy, which is the recovered one once it
        // has been opened.
        TPlanRecovery recovery([&] { return open.value_or(TRecoveryCopy()); }, m_folder,
                               &ReadKeepRecoveryCopy);
        TScriptedDialogs dialogs;
        dialogs.picks << pick;
        // The callback gets the recovered copy, so open is set only on Recover.
        recovery.OfferAbandoned(dialogs, [&](const TRecoveryCopy& copy) { open = copy; });

        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].caption, QStringLiteral("KOVA (Tarvenor)"));
        QVERIFY2(dialogs.asked[0].text.startsWith("KOVA found unsaved changes to Bakery from "),
                 qPrintable(dialogs.asked[0].text));
        QVERIFY(dialogs.asked[0].text.endsWith(". Recover them?"));
        QCOMPARE(dialogs.asked[0].choices, QStringList({"Recover", "Discard", "Later"}));
        QCOMPARE(dialogs.unexpected, 0);
        QCOMPARE(open.has_value(), opened);
        QCOMPARE(QFile::exists(oldPlan), oldCopyKept);
        // A recovered plan has a copy of its own before the old one goes.
        QCOMPARE(QFile::exists(recovery.Store().PlanPath()), opened);
        if (opened) {
            QVERIFY(SamePlan(open->plan, left.plan));
            QCOMPARE(open->step, 4);
            QCOMPARE(open->fileName, left.fileName);
        }
    }

    void closingTheQuestionIsLater()
    {
        crashedWith(SampleCopy(QStringLiteral("Bakery")));
        TPlanRecovery recovery([] { return TRecoveryCopy(); }, m_folder, &ReadKeepRecoveryCopy);
        TScriptedDialogs dialogs; // the user closes the box
        // With no scripted pick, closing the box acts as Later: nothing opens and the copy stays.
        recovery.OfferAbandoned(dialogs, [](const TRecoveryCopy&) { QFAIL("nothing to open"); });
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(files().size(), 3); // the copy kept, and the program's own lock
    }

    void severalCopiesAreOfferedNewestFirstUntilOneIsRecovered()
    {
        TRecoveryCopy first = SampleCopy(QStringLiteral("First"));
        TRecoveryCopy second = SampleCopy(QStringLiteral("Second"));
        TRecoveryCopy third = SampleCopy(QStringLiteral("Third"));
        second.written = first.written.addSecs(60);
        third.written = first.written.addSecs(120);
        for (const TRecoveryCopy& copy : {first, second, third})
            crashedWith(copy);
        TPlanRecovery recovery([] { return TRecoveryCopy(); }, m_folder, &ReadKeepRecoveryCopy);
        TScriptedDialogs dialogs;
        dialogs.picks << "Discard"
                      << "Recover";
        QString opened;
        recovery.OfferAbandoned(dialogs,
                                [&](const TRecoveryCopy& copy) { opened = copy.plan.KovaName; });
        // Third, the newest, is asked about first and discarded. Second is recovered next, and the
        // offers stop there, so First is never asked about.
        QCOMPARE(opened, QStringLiteral("Second"));
        QCOMPARE(dialogs.asked.size(), 2);
        QVERIFY(dialogs.asked[0].text.contains("Third"));
        // The oldest stays for the next start.
        TPlanRecovery next([] { return TRecoveryCopy(); }, m_folder, &ReadKeepRecoveryCopy);
        TScriptedDialogs later;
        later.picks << "Later";
        next.OfferAbandoned(later, [](const TRecoveryCopy&) {});
        QCOMPARE(later.asked.size(), 1);
        QVERIFY(later.asked[0].text.contains("First"));
    }

    void damagedCopyIsOfferedForRemoval_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<TDialogs::TAnswer>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Yes removes it") << 1 << TDialogs::TAnswer::Yes << false;
        QTest::newRow("No keeps it") << 1 << TDialogs::TAnswer::No << true;
        QTest::newRow("three: Yes removes them all") << 3 << TDialogs::TAnswer::Yes << false;
        QTest::newRow("three: No keeps them all") << 3 << TDialogs::TAnswer::No << true;
        // Each copy is locked while it is offered, so this takes some seconds of the disk's time.
        QTest::newRow("robustness: 10,000: Yes removes them all")
            << 10000 << TDialogs::TAnswer::Yes << false;
    }

    // The copies that do not load are asked about in one question: the only one by its plan's
    // name, more by their number.
    void damagedCopyIsOfferedForRemoval()
    {
        QFETCH(int, count);
        QFETCH(TDialogs::TAnswer, answer);
        QFETCH(bool, kept);
        // Each copy offered is locked, and each lock synced to the disk, which costs a disk some
        // milliseconds a copy: thousands of copies go on a RAM disk where there is one.
        QTemporaryDir ramDisk(QStringLiteral("/dev/shm/kova-XXXXXX"));
        // Only rows above 100 copies move to the RAM disk, and only when a folder can be made
        // there. Otherwise they run in the usual folder.
        if (count > 100 && ramDisk.isValid())
            m_folder = ramDisk.filePath(QStringLiteral("Recovery"));
        crashedWith(SampleCopy(QStringLiteral("Shop")));
        const QString plan = m_folder + u'/' + files().constFirst().section(u'.', 0, 0) + ".kvp";
        // The crashed copy keeps its description but gets a plan cut short.
        QVERIFY(WriteAll(plan, "<Kova><Plan><KovaName>half"));
        // The others cut short before their description was written, and left no lock.
        for (int copy = 1; copy < count; ++copy)
            QVERIFY(WriteAll(m_folder + QStringLiteral("/cut%1.kvp").arg(copy), "<Kova><Pl"));
        TPlanRecovery recovery([] { return TRecoveryCopy(); }, m_folder, &ReadKeepRecoveryCopy);
        TScriptedDialogs dialogs;
        dialogs.answers << answer;
        recovery.OfferAbandoned(dialogs, [](const TRecoveryCopy&) { QFAIL("nothing to open"); });
        QCOMPARE(dialogs.asked.size(), 1);
        // A single damaged copy is named after its plan, which comes from its description. More
        // than one are counted instead.
        if (count == 1) {
            QVERIFY2(dialogs.asked[0].text.startsWith("KOVA found unsaved changes to Shop from "),
                     qPrintable(dialogs.asked[0].text));
            QVERIFY(dialogs.asked[0].text.endsWith("but they are damaged and cannot be recovered. "
                                                   "Remove them?"));
        } else {
            QCOMPARE(dialogs.asked[0].text,
                     QStringLiteral("KOVA found %1 copies of unsaved changes that are damaged "
                                    "and cannot be recovered. Remove them?")
                         .arg(count));
        }
        QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Warning);
        QCOMPARE(dialogs.asked[0].buttons, TDialogs::TButtons::YesNo);
        QCOMPARE(QFile::exists(plan), kept);
        // Yes removes every damaged plan file, and No keeps all count of them.
        QCOMPARE(QDir(m_folder).entryList({QStringLiteral("*.kvp")}).size(), kept ? count : 0);
    }

    void damagedCopiesAreAskedAboutWhereTheNewestComes()
    {
        TRecoveryCopy older = SampleCopy(QStringLiteral("Older"));
        TRecoveryCopy newer = SampleCopy(QStringLiteral("Newer"));
        newer.written = older.written.addSecs(120);
        TRecoveryCopy between = SampleCopy(QStringLiteral("Between"));
        between.written = older.written.addSecs(60);
        for (const TRecoveryCopy& copy : {older, between, newer})
            crashedWith(copy);
        // All but Between damaged.
        for (const QString& name : files())
            if (name.endsWith(".json") &&
                !ReadAllOrEmpty(m_folder + u'/' + name).contains("Between"))
                QVERIFY(WriteAll(m_folder + u'/' + name.section(u'.', 0, 0) + ".kvp", "<Ko"));
        TPlanRecovery recovery([] { return TRecoveryCopy(); }, m_folder, &ReadKeepRecoveryCopy);
        TScriptedDialogs dialogs;
        dialogs.answers << TDialogs::TAnswer::No;
        dialogs.picks << "Later";
        recovery.OfferAbandoned(dialogs, [](const TRecoveryCopy&) {});
        // The question about the damaged copies takes the place of the newest one, Newer, so it
        // comes before the offer of Between.
        QCOMPARE(dialogs.asked.size(), 2);
        QCOMPARE(dialogs.asked[0].text,
                 QStringLiteral("KOVA found 2 copies of unsaved changes that are damaged and "
                                "cannot be recovered. Remove them?"));
        QVERIFY(dialogs.asked[1].text.startsWith("KOVA found unsaved changes to Between from "));
        QCOMPARE(dialogs.unexpected, 0);
    }

    void dateAndTimeOfTheCopyAreShownInTheUsersLocale()
    {
        // A fixed locale makes the date text known. It is set back to C before the comparison, so
        // a failed check does not leave it in place.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        TRecoveryCopy copy = SampleCopy(QStringLiteral("Shop"));
        // Local 15:09 turned into UTC, so the question shows 15:09 again in local time.
        copy.written = QDateTime(QDate(2026, 3, 14), QTime(15, 9)).toUTC();
        crashedWith(copy);
        TPlanRecovery recovery([] { return TRecoveryCopy(); }, m_folder, &ReadKeepRecoveryCopy);
        TScriptedDialogs dialogs;
        dialogs.picks << "Later";
        recovery.OfferAbandoned(dialogs, [](const TRecoveryCopy&) {});
        QLocale::setDefault(QLocale::c());
        QCOMPARE(dialogs.asked.value(0).text,
                 QStringLiteral("KOVA found unsaved changes to Shop from 14/03/2026 15:09. "
                                "Recover them?"));
    }

    // ---- the plan's copy, as its owner drives it

    void copyFollowsTheChangesAndGoesAtACleanEnd()
    {
        TManualClock clock;
        TRecoveryCopy current = SampleCopy(QStringLiteral("Draft"));
        // The callback reads current by reference, so later edits to current reach the next copy
        // written.
        TPlanRecovery recovery([&] { return current; }, m_folder, &ReadKeepRecoveryCopy);
        // The manual clock stands in for real time, so Advance drives the two-second wait.
        recovery.UseClock(clock);
        const QString copy = recovery.Store().PlanPath();

        // Wait comes before each look, so any write already started has finished.
        const auto copied = [&] {
            recovery.Wait();
            return QFile::exists(copy);
        };
        recovery.PlanChanged();
        clock.Advance(1999);
        // 1999 ms after the change nothing is written; the write comes at 2000.
        QVERIFY(!copied());
        clock.Advance(1);
        QVERIFY(copied());
        TKova read;
        QCOMPARE(TPlanFile::Read(copy, read), TPlanFile::TReadResult::Read);
        QVERIFY(SamePlan(read, current.plan));

        current.plan.Steps[1] = QStringLiteral("More words");
        recovery.PlanChanged();
        clock.Advance(2000);
        recovery.Wait();
        QCOMPARE(TPlanFile::Read(copy, read), TPlanFile::TReadResult::Read);
        QCOMPARE(read.Steps[1], QStringLiteral("More words"));

        recovery.PlanChanged();
        // PlanClean after a change drops the waiting write and removes the copy, and no write
        // follows later.
        recovery.PlanClean();
        QVERIFY(!copied());
        clock.Advance(60000);
        QVERIFY(!copied());
    }

    void noCopyWhenTheUserTurnedItOff()
    {
        // The keep-copy setting is off, as ReadKeepRecoveryCopy reads it, so no change writes a
        // copy.
        TSettingsFile().writeBool(SettingsKeys::Recovery, SettingsKeys::KeepCopy, false);
        TManualClock clock;
        TPlanRecovery recovery([] { return SampleCopy(QStringLiteral("Draft")); }, m_folder,
                               &ReadKeepRecoveryCopy);
        recovery.UseClock(clock);
        recovery.PlanChanged();
        clock.Advance(60000);
        recovery.Wait();
        QVERIFY(!QFile::exists(recovery.Store().PlanPath()));
    }
};

KOVA_TEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
