/*
 * Tests the home page's list of recent plans. ReadRecentPlans turns recent paths into TRecentPlan
 * records, TLastSteps keeps the step last shown in each plan in a JSON file, SavedText and
 * SavedDay word a save time, and TRecentPlansReader reads the plans and delivers them by a signal.
 * Plans are written with WritePlan into a temporary folder that init empties before each test.
 * Each lastSteps() call builds a new TLastSteps on the same file, so a step remembered by one call
 * can reach the next only through that file. The checks cover order, naming, the count limit, and
 * leaving out anything that is not a readable plan. They also cover a damaged or unwritable step
 * record.
 */
#include "common/Folders.h"
#include "common/ShortDateFormat.h"
#include "plan/KovaClass.h"
#include "plan/LastSteps.h"
#include "plan/RecentPlans.h"
#include "tests/support/HostilePlans.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnusualFiles.h"

#include <QSignalSpy>
#include <unistd.h>

namespace {

// A plan file in the test's folder whose first `answered` steps have an answer.
QString WritePlan(const QDir& folder, const QString& fileName, const QString& name,
                  int answered = 0)
{
    TKova plan;
    plan.KovaName = name;
    // Steps are numbered from 1, and each one filled here counts as answered in the record the
    // reader builds.
    for (int step = 1; step <= answered; ++step)
        plan.Steps[step] = QStringLiteral("Sourdough, pastries and coffee.");
    const QString path = folder.filePath(fileName);
    plan.SaveToFile(path);
    return path;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    // Writes raw bytes, so a test can put on disk what no plan save would produce.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList Names(const QList<TRecentPlan>& plans)
{
    QStringList names;
    for (const TRecentPlan& plan : plans)
        names << plan.name;
    return names;
}

// The first bytes of a zip file, NULs included: a binary file that is no plan.
constexpr char ZipStart[] = "PK\x03\x04\0\0binary";

// The kinds of file that a recent entry may name and that are no plan.
enum class TBrokenPlan
{
    Missing,
    NotXml,
    DeclaresEntities,
    DateNoNumber,
    EmptyFile
};

} // namespace

class TestRecentPlans : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QDir folder() const { return QDir(m_folder.path()); }
    // Each call builds a new TLastSteps on the same JSON file, so what one remembers is seen by
    // the next only through the file.
    TLastSteps lastSteps() const { return TLastSteps(folder().filePath("last-steps.json")); }

private slots:
    void init()
    {
        // The folder is shared by all tests. init deletes every entry in it, hidden and special
        // ones included, and removes folders recursively when a plain remove fails.
        QVERIFY(m_folder.isValid());
        QDir dir(m_folder.path());
        for (const QString& entry :
             dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)) {
            if (!QFile::remove(dir.filePath(entry)))
                QDir(dir.filePath(entry)).removeRecursively();
        }
    }

    void plansComeNewestFirstWithWhatTheHomePageShows()
    {
        // Older has 4 answered steps and Sunrise 11, and only Sunrise gets a remembered step.
        const QString older = WritePlan(folder(), "Older.kvp", "Hollis Bakery", 4);
        const QString newer = WritePlan(folder(), "Sunrise.kvp", "Sunrise Bakery", 11);
        lastSteps().remember(newer, 10);
        // The list holds its newest path last, as the recent list keeps it, so newer comes first
        // in the result.
        const QList<TRecentPlan> plans = ReadRecentPlans({older, newer}, lastSteps(), 5);
        QCOMPARE(plans.size(), 2);
        QCOMPARE(plans[0].path, newer);
        QCOMPARE(plans[0].name, QStringLiteral("Sunrise Bakery"));
        QCOMPARE(plans[0].answered, 11);
        QCOMPARE(plans[0].step, 10);
        QCOMPARE(plans[0].saved, QFileInfo(newer).lastModified());
        // The step count, 15, is used both for the current step and for the answered steps.
        QCOMPARE(ProgressText(plans[0]), QStringLiteral("step 10 of 15 · 11 of 15 steps answered"));
        QCOMPARE(plans[1].name, QStringLiteral("Hollis Bakery"));
        QCOMPARE(plans[1].step, 1); // never remembered
    }

    void planWithoutANameIsCalledAfterItsFile_data()
    {
        QTest::addColumn<QString>("name");
        // Both an empty name and a name of only white space fall back to the file name.
        QTest::newRow("empty") << QString();
        QTest::newRow("white space") << QStringLiteral(" \t ");
    }

    void planWithoutANameIsCalledAfterItsFile()
    {
        QFETCH(QString, name);
        // Only the last suffix goes: the .v2 in the middle stays part of the name.
        const QString path = WritePlan(folder(), "Riverside Yoga.v2.kvp", name);
        QCOMPARE(Names(ReadRecentPlans({path}, lastSteps(), 5)),
                 QStringList{QStringLiteral("Riverside Yoga.v2")});
    }

    void nameOnSeveralLinesIsShownOnOne()
    {
        // The CR LF becomes one space, so the name fits on one line of the list.
        const QString path = WritePlan(folder(), "a.kvp", QStringLiteral("Café\r\nÅkesson & Co"));
        QCOMPARE(Names(ReadRecentPlans({path}, lastSteps(), 5)),
                 QStringList{QStringLiteral("Café Åkesson & Co")});
    }

    void fileThatIsNoPlanIsLeftOutQuietly_data()
    {
        QTest::addColumn<TBrokenPlan>("broken");
        QTest::newRow("missing") << TBrokenPlan::Missing;
        QTest::newRow("not XML") << TBrokenPlan::NotXml;
        QTest::newRow("declares entities") << TBrokenPlan::DeclaresEntities;
        QTest::newRow("date that is no number") << TBrokenPlan::DateNoNumber;
        QTest::newRow("empty file") << TBrokenPlan::EmptyFile;
    }

    void fileThatIsNoPlanIsLeftOutQuietly()
    {
        QFETCH(TBrokenPlan, broken);
        // A good plan on each side of the broken one shows a bad entry is skipped without ending
        // the read of the rest.
        const QString before = WritePlan(folder(), "before.kvp", "Before");
        const QString after = WritePlan(folder(), "after.kvp", "After");
        const QString path = folder().filePath("broken.kvp");
        switch (broken) {
        case TBrokenPlan::Missing:
            break;
        case TBrokenPlan::NotXml:
            // sizeof counts the literal's closing NUL. Minus one writes only the literal's own
            // bytes, its inner NULs included.
            WriteBytes(path, QByteArray(ZipStart, sizeof ZipStart - 1));
            break;
        case TBrokenPlan::DeclaresEntities:
            // The entity declaration goes into the plan's prolog, and the file is expected to be
            // left out like the other broken ones.
            WriteBytes(path, HostilePlans::Plan({}, {}, "<!DOCTYPE Kova [<!ENTITY a \"aaaa\">]>"));
            break;
        case TBrokenPlan::DateNoNumber:
            WriteBytes(path, "<Kova><Plan><KovaName>X</KovaName><Date>soon</Date></Plan></Kova>");
            break;
        case TBrokenPlan::EmptyFile:
            WriteBytes(path, {});
            break;
        }
        // after is last in the list and so comes first, and the broken entry between them leaves
        // no gap.
        QCOMPARE(Names(ReadRecentPlans({before, path, after}, lastSteps(), 5)),
                 QStringList({"After", "Before"}));
    }

    void fileThatIsNotARegularFileIsLeftOutAtOnce_data() { AddUnusualFileRows(""); }

    void fileThatIsNotARegularFileIsLeftOutAtOnce()
    {
        QFETCH(TUnusualFile, unusual);
        const QString path = folder().filePath("unusual.kvp");
        MakeUnusualFile(unusual, path);
        const QString plan = WritePlan(folder(), "plan.kvp", "Plan");
        // The unusual entry comes first in the list, yet only the regular plan comes back.
        QCOMPARE(Names(ReadRecentPlans({path, plan}, lastSteps(), 5)), QStringList{"Plan"});
    }

    void unreadableFileIsLeftOut()
    {
        if (geteuid() == 0)
            QSKIP("root reads a file whatever its mode");
        const QString path = WritePlan(folder(), "locked.kvp", "Locked");
        // Owner write only: the plan exists but cannot be read, and it is dropped like a broken
        // file.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        QVERIFY(ReadRecentPlans({path}, lastSteps(), 5).isEmpty());
    }

    void atMostCountPlansAndEachPathOnce()
    {
        QStringList items;
        // Seven plans named 1 to 7 in list order, so 7 is the newest.
        for (int i = 1; i <= 7; ++i)
            items << WritePlan(folder(), QStringLiteral("%1.kvp").arg(i), QString::number(i));
        items << items[5] << QString(); // a hand-edited list: a path twice, an empty line
        // The repeated 6 at the end is its newest mention, so 6 comes first and its earlier place
        // is not counted again. The empty entry is skipped, and the count of 5 stops after 3.
        QCOMPARE(Names(ReadRecentPlans(items, lastSteps(), 5)),
                 QStringList({"6", "7", "5", "4", "3"}));
    }

    void savedTextSaysTheDayAsNearAsItCan_data()
    {
        // Each row gives a save time, the expected sentence and the expected short day, all
        // measured against a fixed evening now.
        QTest::addColumn<QDateTime>("saved");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("day");
        const QDateTime now(QDate(2026, 12, 17), QTime(21, 45));
        // Times are formatted in the running locale, so the rows match whatever the system locale
        // is.
        const QString at1840 = QLocale().toString(QTime(18, 40), QLocale::ShortFormat);
        QTest::newRow("today") << QDateTime(QDate(2026, 12, 17), QTime(18, 40))
                               << QStringLiteral("saved today at ") + at1840 << "today";
        // 23:59 of the day before is under 22 hours before 21:45 yet counts as yesterday, so days
        // are compared by calendar day, not by hours passed.
        QTest::newRow("yesterday just before midnight")
            << QDateTime(QDate(2026, 12, 16), QTime(23, 59))
            << QStringLiteral("saved yesterday at ") +
                   QLocale().toString(QTime(23, 59), QLocale::ShortFormat)
            << "yesterday";
        // Earlier in the same year: the sentence uses ShortDateFormat, and the short day leaves
        // out the year.
        const QDate older(2026, 12, 2);
        QTest::newRow("this year") << QDateTime(older, QTime(9, 0))
                                   << QStringLiteral("saved ") + older.toString(ShortDateFormat())
                                   << QLocale().toString(older, QStringLiteral("d MMM"));
        // Exactly a year back: the short day adds the year.
        const QDate lastYear(2025, 12, 17);
        QTest::newRow("a year ago")
            << QDateTime(lastYear, QTime(9, 0))
            << QStringLiteral("saved ") + lastYear.toString(ShortDateFormat())
            << QLocale().toString(lastYear, QStringLiteral("d MMM yyyy"));
    }

    void savedTextSaysTheDayAsNearAsItCan()
    {
        QFETCH(QDateTime, saved);
        QFETCH(QString, text);
        QFETCH(QString, day);
        // The same now as in the rows, passed in so the result does not depend on the clock.
        const QDateTime now(QDate(2026, 12, 17), QTime(21, 45));
        QCOMPARE(SavedText(saved, now), text);
        QCOMPARE(SavedDay(saved, now), day);
    }

    // ---- Where the user was in each plan ----

    void stepIsKeptPerPlanFile()
    {
        // Two paths that differ only in letter case are kept apart.
        const QString bakery = folder().filePath("Bakery.kvp");
        const QString bakeryOtherCase = folder().filePath("bakery.kvp");
        lastSteps().remember(bakery, 10);
        lastSteps().remember(bakeryOtherCase, 3);
        // Remembering the same path again replaces its earlier step.
        lastSteps().remember(bakery, 12);
        QCOMPARE(lastSteps().stepOf(bakery), 12);
        QCOMPARE(lastSteps().stepOf(bakeryOtherCase), 3);
        // A plan never remembered reads as step 1.
        QCOMPARE(lastSteps().stepOf(folder().filePath("never seen.kvp")), 1);
    }

    void onlyTheNewestFiftyPlansAreKept()
    {
        const auto path = [this](int i) {
            return folder().filePath(QStringLiteral("%1.kvp").arg(i));
        };
        // Steps come from i % 15 + 1, which stays in 1 to 15. After 55 plans the record holds 6 to
        // 55, and 1 to 5 have dropped out.
        for (int i = 1; i <= 55; ++i)
            lastSteps().remember(path(i), i % 15 + 1);
        lastSteps().remember(path(6), 9); // moves to the newest end: 7 goes next, not 6
        lastSteps().remember(path(56), 2);
        QCOMPARE(lastSteps().stepOf(path(6)), 9);
        // Dropped by the 56th plan, so it reads as the default step 1.
        QCOMPARE(lastSteps().stepOf(path(7)), 1);
        // 8 is now the oldest kept, with step 8 % 15 + 1 = 9.
        QCOMPARE(lastSteps().stepOf(path(8)), 8 % 15 + 1);
        QCOMPARE(lastSteps().stepOf(path(56)), 2);
        QVERIFY(QFileInfo(folder().filePath("last-steps.json")).size() < 10'000);
    }

    void stepOutsideThePlanIsNotKept_data()
    {
        QTest::addColumn<int>("step");
        // 0 and -1 fall below the first step and 16 beyond the fifteenth, so each remember is
        // ignored and 7 stays.
        QTest::newRow("0") << 0;
        QTest::newRow("16") << 16;
        QTest::newRow("-1") << -1;
    }

    void stepOutsideThePlanIsNotKept()
    {
        QFETCH(int, step);
        const QString plan = folder().filePath("Plan.kvp");
        lastSteps().remember(plan, 7);
        lastSteps().remember(plan, step);
        QCOMPARE(lastSteps().stepOf(plan), 7);
    }

    void damagedRecordMeansStepOne_data()
    {
        QTest::addColumn<QByteArray>("record");
        // The plan's path as the file system spells it, so the damaged rows name the plan the test
        // then asks about.
        const QByteArray plan = QFile::encodeName(folder().filePath("Plan.kvp"));
        // The length 9 keeps both leading bytes, the first of them a NUL.
        QTest::newRow("not JSON") << QByteArray("\x00\x01garbage", 9);
        QTest::newRow("an array") << QByteArray("[1, 2, 3]");
        QTest::newRow("plans not an array") << QByteArray("{\"plans\": 4}");
        const QByteArray entry = "{\"plans\":[{\"file\":\"" + plan + "\",";
        QTest::newRow("step out of range") << entry + "\"step\":99}]}";
        QTest::newRow("step a word") << entry + "\"step\":\"ten\"}]}";
        // The record ends in the middle of a key.
        QTest::newRow("cut short") << entry + "\"st";
    }

    void damagedRecordMeansStepOne()
    {
        QFETCH(QByteArray, record);
        WriteBytes(folder().filePath("last-steps.json"), record);
        const QString plan = folder().filePath("Plan.kvp");
        // Whatever the damage, reading gives the default step 1 instead of failing.
        QCOMPARE(lastSteps().stepOf(plan), 1);
        lastSteps().remember(plan, 5); // a damaged record is replaced, not kept
        QCOMPARE(lastSteps().stepOf(plan), 5);
    }

    void recordThatIsNotARegularFileIsLeftAlone_data() { AddUnusualFileRows(""); }

    void recordThatIsNotARegularFileIsLeftAlone()
    {
        QFETCH(TUnusualFile, unusual);
        const QString record = folder().filePath("last-steps.json");
        MakeUnusualFile(unusual, record);
        const QString before = FileKind(record);
        // Reading an unusual record gives the default step.
        QCOMPARE(lastSteps().stepOf(folder().filePath("Plan.kvp")), 1);
        lastSteps().remember(folder().filePath("Plan.kvp"), 4);
        // remember must not put a regular file in the place of the unusual entry.
        QCOMPARE(FileKind(record), before);
    }

    void recordInAFolderThatCannotBeWrittenIsNoError()
    {
        if (geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        const QString plan = folder().filePath("Plan.kvp");
        {
            // While the folder is read-only, remember stores nothing and reports no error, and the
            // step reads as 1.
            TReadOnlyFolder readOnly(folder().path());
            lastSteps().remember(plan, 11);
            QCOMPARE(lastSteps().stepOf(plan), 1);
        }
        // Once the folder is writable again, the same call stores the step.
        lastSteps().remember(plan, 11);
        QCOMPARE(lastSteps().stepOf(plan), 11);
    }

    // ---- Reading off the window's thread ----

    void readerDeliversOnlyTheNewestRead()
    {
        const QString first = WritePlan(folder(), "first.kvp", "First");
        const QString second = WritePlan(folder(), "second.kvp", "Second");
        // The reader takes its steps from this record; read takes the paths and the count.
        TRecentPlansReader reader(folder().filePath("last-steps.json"));
        QSignalSpy read(&reader, &TRecentPlansReader::plansRead);
        reader.read({first}, 5);
        // The second read starts before the first can be delivered.
        reader.read({second}, 5);
        // The answers come in the order of the reads: the first one's, had it been sent, would
        // be here before the second's.
        QVERIFY(read.wait());
        // One delivery only, and it is the second read's: the superseded read sends nothing.
        QCOMPARE(read.size(), 1);
        // The signal's first argument carries the list of plans.
        QCOMPARE(Names(read.at(0).at(0).value<QList<TRecentPlan>>()), QStringList{"Second"});
    }
};

KOVA_TEST_MAIN(TestRecentPlans)
#include "tst_recentplans.moc"
