/*
 * Qt tests of the recovery copy the main window keeps of a plan with unsaved changes, driven by a
 * manual clock so each write delay is checked to the millisecond. The anonymous-namespace helpers
 * build a TRecoveryCopy and leave it on disk as a killed process would. The fixture's queued
 * dialog answers, picks and file names answer in place of the user. Each test starts from
 * ForgetEverything and a fresh window whose recovery follows m_clock. Tests of the next start drop
 * the window, plant copies, then call startAfterCrash so the answers are queued before the new
 * window asks. copyExists and copied wait for pending writes before they read the disk.
 */
#include "common/Folders.h"
#include "plan/PlanFile.h"
#include "plan/PlanProgress.h"
#include "plan/PlanRecovery.h"
#include "plan/Recent.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/CrashedProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/WriteFault.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <optional>
#include <unistd.h>

namespace {

using TAnswer = TDialogs::TAnswer;

QString PlansFile(const char* name)
{
    return DefaultPlansFolder() + u'/' + QLatin1String(name);
}

QStringList RecoveryFiles()
{
    // Hidden files are listed too, so the counts below include this run's lock file as well as the
    // copies.
    return QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden);
}

// What a program that was killed while the user typed leaves behind: its store is never destroyed.
void KilledWhileTyping(const TRecoveryCopy& copy)
{
    InCrashedProcess([&copy] { (new TRecoveryStore(RecoveryFolder()))->Write(copy); });
}

// std::max keeps the Steps index at 1 or above, so a step below 1 puts its answer in step 1 while
// copy.step keeps the value passed in.
TRecoveryCopy TypedCopy(const QString& fileName, int step)
{
    TRecoveryCopy copy;
    copy.plan.KovaName = QStringLiteral("Corner Bakery");
    copy.plan.Author = QStringLiteral("Zoë");
    copy.plan.DateCreated = 46000;
    copy.plan.Steps[std::max(step, 1)] = QStringLiteral("Sell sourdough to every café in town");
    copy.fileName = fileName;
    copy.step = step;
    // Stamped now, so the start prompt has a time to show after "from".
    copy.written = QDateTime::currentDateTimeUtc();
    return copy;
}

} // namespace

// The main window keeps a recovery copy of a plan with unsaved changes, removes it at each clean
// end, and offers the copies of crashed runs at the start.
class TestWindowRecovery : public QObject
{
    Q_OBJECT

    TManualClock m_clock;
    std::unique_ptr<TWindowFixture> m_fixture;

    TWindowFixture& f() { return *m_fixture; }
    TfrmMain& window() { return *m_fixture->window; }
    // Path of this run's plan copy inside the recovery store.
    QString copyPath() { return window().recovery().Store().PlanPath(); }
    // Whether the copy is on disk, once the writes asked for so far are done.
    bool copyExists()
    {
        window().recovery().Wait();
        return QFile::exists(copyPath());
    }
    QPlainTextEdit* editor() { return f().find<QPlainTextEdit>("RichEdit1"); }

    // The copy as it is on disk now; an empty plan when there is none.
    TKova copied()
    {
        window().recovery().Wait();
        TKova plan;
        TPlanFile::Read(copyPath(), plan);
        return plan;
    }

    void typeAnswer(const QString& text)
    {
        // Keys go through the editor so the change marks the plan Modified, which is what makes
        // the window schedule a copy.
        QTest::keyClicks(editor(), text);
        QVERIFY(f().plan().Modified);
    }

    // A plan saved in the plans folder, then edited, with its copy written.
    QString savedEditedAndCopied(const char* name)
    {
        const QString file = PlansFile(name);
        // Saved through a queued file name, then renamed so the plan is modified again; the 2000
        // ms advance is the quiet delay after the last change, so the copy of "Edited" is due.
        f().find<QLineEdit>("EditKovaName")->setText(QStringLiteral("Saved"));
        f().dialogs.files.enqueue(file);
        window().mniSaveClick();
        f().find<QLineEdit>("EditKovaName")->setText(QStringLiteral("Edited"));
        m_clock.Advance(2000);
        return file;
    }

    void startWindow()
    {
        m_fixture->create();
        m_fixture->window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_fixture->window.get()));
        // Set after create so all of this window's recovery timing follows m_clock.
        window().recovery().UseClock(m_clock);
    }

    // A start after a crash: the copies are in place, the answers scripted, before the window.
    void startAfterCrash(const QStringList& picks, const QList<TAnswer>& answers = {})
    {
        // A new fixture with its picks and answers queued first, because the crashed run's copies
        // are offered while startWindow creates the window.
        m_fixture = std::make_unique<TWindowFixture>();
        for (const QString& pick : picks)
            f().dialogs.picks << pick;
        for (TAnswer answer : answers)
            f().dialogs.answers << answer;
        startWindow();
    }

    void perform(const QString& action)
    {
        // other.kvp is written first so Open and Reopen have a real plan to load.
        const QString other = PlansFile("other.kvp");
        TKova otherPlan;
        otherPlan.KovaName = QStringLiteral("Other");
        otherPlan.SaveToFile(other);
        if (action == "Save") {
            window().mniSaveClick();
        } else if (action == "Save As") {
            f().dialogs.files << PlansFile("copy.kvp");
            window().mniSaveAsClick();
        } else if (action == "Save As cancelled") {
            f().dialogs.files << QString();
            window().mniSaveAsClick();
        } else if (action == "step change") {
            window().StepMenuItemClick(2);
        } else if (action.startsWith("New")) {
            // New asks about the unsaved changes; No drops them, Cancel stays on the plan.
            f().dialogs.answers << (action == "New, No" ? TAnswer::No : TAnswer::Cancel);
            window().mniNewClick();
        } else if (action == "Open") {
            // Open first answers No to saving the changes, then takes other.kvp from the queued
            // file names.
            f().dialogs.answers << TAnswer::No;
            f().dialogs.files << other;
            window().mniOpenClick();
        } else if (action == "Reopen") {
            f().dialogs.answers << TAnswer::No;
            window().ReopenItemClick(other);
        } else if (action.startsWith("close")) {
            const bool yes = action == "close, Yes";
            // Yes saves to the plan's file, No drops the changes, and anything else cancels the
            // close.
            f().dialogs.answers << (yes                     ? TAnswer::Yes
                                    : action == "close, No" ? TAnswer::No
                                                            : TAnswer::Cancel);
            window().close();
        } else if (action == "failed Save") {
            // The limit lives only for this save, so just that write fails and the copy must
            // survive it.
            const TFileSizeLimit fullDisk(16);
            window().mniSaveClick();
        } else {
            // An action name with no branch fails the row instead of passing with nothing done.
            QFAIL(qPrintable("unknown action " + action));
        }
    }

private slots:
    void init()
    {
        ForgetEverything();
        m_fixture = std::make_unique<TWindowFixture>();
        startWindow();
    }

    void cleanup() { m_fixture.reset(); }

    // ---- the copy while the user types

    void copyAppearsTwoSecondsAfterTheLastKey()
    {
        window().btnTargetsClick();
        typeAnswer(QStringLiteral("Families within five miles"));
        // 1999 ms after the last key nothing is written; the next millisecond reaches 2000 and the
        // copy appears.
        m_clock.Advance(1999);
        QVERIFY(!copyExists());
        m_clock.Advance(1);
        QVERIFY(copyExists());
        QCOMPARE(copied().Steps[4], QStringLiteral("Families within five miles"));
        // Writing the copy leaves the plan Modified and the status bar unchanged.
        QVERIFY(f().plan().Modified);
        QCOMPARE(f().find<QLabel>("StatusModified")->text(), QStringLiteral(" Modified"));
    }

    void continuousTypingIsCopiedAtLeastEveryFiveSeconds()
    {
        window().btnPurposeClick();
        const qint64 start = m_clock.Now();
        QString typed;
        // Ten keys 500 ms apart never leave 2000 ms quiet, yet after 5000 ms the copy holds all
        // ten letters a to j.
        for (int key = 0; key < 10; ++key) { // a key every half second
            typed += QChar(u'a' + key % 26);
            QTest::keyClick(editor(), typed.back().toLatin1());
            m_clock.Advance(500);
        }
        QCOMPARE(m_clock.Now() - start, 5000);
        QCOMPARE(copied().Steps[1], typed);
    }

    void copyNeverTouchesThePlanFileOrTheRecentList()
    {
        // The saved file's bytes, the recent list, the Modified flag and the current file name
        // must all be as before the copy was written.
        const QString file = savedEditedAndCopied("mine.kvp");
        const QByteArray before = ReadAllOrEmpty(file);
        const QStringList recent = window().Recent().Items;
        QVERIFY(copyExists());
        QCOMPARE(ReadAllOrEmpty(file), before);
        QCOMPARE(window().Recent().Items, recent);
        QVERIFY(f().plan().Modified);
        QCOMPARE(window().CurrentFileName(), file);
    }

    // ---- clean ends remove it, the others keep it

    void end_data()
    {
        // kept tells whether the copy must still be on disk after the action.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("kept");
        QTest::newRow("nominal: Save removes it") << "Save" << false;
        QTest::newRow("nominal: Save As removes it") << "Save As" << false;
        QTest::newRow("nominal: the save of a step change removes it") << "step change" << false;
        QTest::newRow("nominal: New, answered No, removes it") << "New, No" << false;
        QTest::newRow("nominal: Open removes it") << "Open" << false;
        QTest::newRow("nominal: Reopen removes it") << "Reopen" << false;
        QTest::newRow("nominal: a close answered Yes removes it") << "close, Yes" << false;
        QTest::newRow("nominal: a close answered No removes it") << "close, No" << false;
        QTest::newRow("a cancelled close keeps it") << "close, Cancel" << true;
        QTest::newRow("a cancelled New keeps it") << "New, Cancel" << true;
        QTest::newRow("a cancelled Save As keeps it") << "Save As cancelled" << true;
        QTest::newRow("robustness: a failed save keeps it") << "failed Save" << true;
    }

    void end()
    {
        QFETCH(QString, action);
        QFETCH(bool, kept);
        savedEditedAndCopied("mine.kvp");
        QVERIFY(copyExists());
        perform(action);
        // Each action must use only the answers and files queued for it.
        QCOMPARE(f().dialogs.unexpected, 0);
        QCOMPARE(copyExists(), kept);
        // A kept copy still holds the unsaved "Edited" name.
        if (kept)
            QCOMPARE(copied().KovaName, QStringLiteral("Edited"));
        // A removed copy stays removed: nothing is left waiting to write it again.
        m_clock.Advance(60000);
        QCOMPARE(copyExists(), kept);
    }

    // ---- a copy that cannot be written

    void copyNotWrittenIsToldOnceAndSoIsItsReturn_data()
    {
        QTest::addColumn<TWriteFault::TKind>("fault");
        QTest::addColumn<bool>("fromTheStart");
        QTest::newRow("robustness: read-only Recovery folder")
            << TWriteFault::TKind::ReadOnlyFolder << false;
        QTest::newRow("robustness: Recovery folder read-only from the start")
            << TWriteFault::TKind::ReadOnlyFolder << true;
        QTest::newRow("robustness: full disk") << TWriteFault::TKind::FullDisk << false;
    }

    void copyNotWrittenIsToldOnceAndSoIsItsReturn()
    {
        QFETCH(TWriteFault::TKind, fault);
        QFETCH(bool, fromTheStart);
        // Root can write into a read-only folder, so the fault would not happen.
        if (fault == TWriteFault::TKind::ReadOnlyFolder && geteuid() == 0)
            QSKIP("root writes into a read-only folder; run as an ordinary user");
        TWriteFault unwritable;
        // The fixture is dropped and the folder made unwritable before a new window starts, so
        // recovery meets the fault from its first write.
        if (fromTheStart) {
            m_fixture.reset();
            CreateFolderPath(RecoveryFolder());
            unwritable.start(fault, RecoveryFolder());
            m_fixture = std::make_unique<TWindowFixture>();
            startWindow();
        } else {
            unwritable.start(fault, RecoveryFolder());
        }
        // The spies count only signals sent from here on.
        QSignalSpy notWritten(&window().recovery(), &TPlanRecovery::copyNotWritten);
        QSignalSpy writtenAgain(&window().recovery(), &TPlanRecovery::copyWrittenAgain);
        auto* notice = f().find<QWidget>("pnlRecoveryNotice");
        auto* noticeText = f().find<QLabel>("lblRecoveryNotice");
        QVERIFY(!notice->isVisible());

        window().btnPurposeClick();
        typeAnswer(QStringLiteral("Bake"));
        m_clock.Advance(TRecoverySchedule::QuietDelay);
        QVERIFY(!copyExists());
        // The failure is shown in a panel inside the window, with the folder and the fault's
        // reason.
        QVERIFY(notice->isVisible());
        QCOMPARE(noticeText->text(),
                 QStringLiteral("KOVA cannot keep a recovery copy of your unsaved changes in "
                                "\"%1\": %2. Your plan is safe once you save it.")
                     .arg(RecoveryFolder(), TWriteFault::reason(fault)));
        // Nothing modal: the typing goes on where it was.
        QVERIFY(f().dialogs.asked.isEmpty());
        QCOMPARE(QApplication::focusWidget(), editor());

        // Closed, it stays closed while the copies keep failing, each change tried anew.
        f().find<QToolButton>("btnRecoveryNoticeClose")->click();
        // Each later change is tried again and fails, yet the closed notice stays hidden and
        // copyNotWritten comes only once.
        for (const QString& words : {QStringLiteral(" more"), QStringLiteral(" bread")}) {
            typeAnswer(words);
            m_clock.Advance(TRecoverySchedule::QuietDelay);
            QVERIFY(!copyExists());
        }
        QVERIFY(!notice->isVisible());
        QCOMPARE(notWritten.size(), 1);
        QCOMPARE(editor()->toPlainText(), QStringLiteral("Bake more bread"));

        // With the fault lifted, the next change is written, the notice comes back with the
        // "again" text and copyWrittenAgain comes once.
        unwritable.reset();
        typeAnswer(QStringLiteral(" daily"));
        m_clock.Advance(TRecoverySchedule::QuietDelay);
        QVERIFY(copyExists());
        QCOMPARE(copied().Steps[1], QStringLiteral("Bake more bread daily"));
        QVERIFY(notice->isVisible());
        QCOMPARE(noticeText->text(),
                 QStringLiteral("KOVA is keeping a recovery copy of your unsaved changes again."));
        QCOMPARE(writtenAgain.size(), 1);
        // A further good write sends neither signal again.
        typeAnswer(QStringLiteral(" and buns"));
        m_clock.Advance(TRecoverySchedule::QuietDelay);
        QCOMPARE(copied().Steps[1], QStringLiteral("Bake more bread daily and buns"));
        QCOMPARE(notWritten.size(), 1);
        QCOMPARE(writtenAgain.size(), 1);
        QVERIFY(f().dialogs.asked.isEmpty());
    }

    void noCopyWhenTheUserTurnedItOff()
    {
        // Written while the window runs, the setting still stops every copy, even after 60 s.
        TSettingsFile().writeBool(SettingsKeys::Recovery, SettingsKeys::KeepCopy, false);
        window().btnPurposeClick();
        typeAnswer(QStringLiteral("Nothing kept"));
        m_clock.Advance(60000);
        QVERIFY(!copyExists());
    }

    // ---- the next start

    void startAfterACrashRecoversThePlanWhereItWas()
    {
        const QString file = PlansFile("bakery.kvp");
        TKova saved;
        saved.KovaName = QStringLiteral("Corner Bakery");
        saved.SaveToFile(file);
        const QByteArray onDisk = ReadAllOrEmpty(file);
        // The window is dropped first so its clean end does not clear the folder before the
        // crashed copy of step 6 is planted.
        m_fixture.reset();
        KilledWhileTyping(TypedCopy(file, 6));

        startAfterCrash({"Recover"});

        QCOMPARE(f().dialogs.asked.size(), 1);
        QVERIFY(f().dialogs.asked[0].text.startsWith(
            "KOVA found unsaved changes to Corner Bakery from "));
        QCOMPARE(f().dialogs.unexpected, 0);
        QCOMPARE(f().plan().Steps[6], QStringLiteral("Sell sourdough to every café in town"));
        QCOMPARE(f().plan().Author, QStringLiteral("Zoë"));
        QCOMPARE(window().CurrentFileName(), file);
        QVERIFY(f().plan().Modified);
        QCOMPARE(f().find<QLabel>("StatusModified")->text(), QStringLiteral(" Modified"));
        QVERIFY(window().windowTitle().endsWith(u'*'));
        QCOMPARE(window().CurrentStep(), 6);
        QVERIFY(f().find<QWidget>("pnlKOVA")->isVisible());
        QCOMPARE(editor()->toPlainText(), QStringLiteral("Sell sourdough to every café in town"));
        // The step status, the overview and the word count read the recovered answer.
        QCOMPARE(window().progress().wordCount(6), 7);
        QCOMPARE(window().progress().status(6), TStepStatus::Answered);
        QVERIFY(window().progress().isShort(6));
        QCOMPARE(f().find<QLabel>("StatusWords")->text(), QStringLiteral(" 7 words"));
        // The answer comes from the copy, not from the plan's file, which stays byte for byte as
        // saved.
        QCOMPARE(ReadAllOrEmpty(file), onDisk); // recovering writes nothing to the plan's own file
        // The recovered plan has this run's copy; the crashed run's is gone.
        QCOMPARE(RecoveryFiles().size(), 3);
        QVERIFY(copyExists());

        window().mniSaveClick();
        // The recovered plan keeps its file name, so Save asks for no file.
        QVERIFY(f().dialogs.choosers.isEmpty()); // saved to its own file
        QVERIFY(ReadAllOrEmpty(file).contains("Sell sourdough"));
        window().recovery().Wait();
        QCOMPARE(RecoveryFiles().size(), 1); // only this run's lock
    }

    void recoveredNewPlanOnTheHomePage()
    {
        m_fixture.reset();
        // A copy made on the home page of a plan never saved has no file name.
        TRecoveryCopy copy = TypedCopy(QString(), TRecoveryCopy::HomePage);
        copy.plan.Steps[2] = QStringLiteral("Answer of step two");
        KilledWhileTyping(copy);

        startAfterCrash({"Recover"});

        // The window comes back to the home page the copy was made on.
        QVERIFY(f().find<QWidget>("pnlHome")->isVisible());
        QCOMPARE(f().find<QLineEdit>("EditKovaName")->text(), QStringLiteral("Corner Bakery"));
        QCOMPARE(window().CurrentFileName(), QString());
        QVERIFY(f().plan().Modified);
        f().dialogs.files << PlansFile("new.kvp");
        window().mniSaveClick();
        QCOMPARE(f().dialogs.choosers.size(), 1); // a plan never saved asks for its file
        QVERIFY(ReadAllOrEmpty(PlansFile("new.kvp")).contains("Answer of step two"));
    }

    void laterKeepsTheCopyForTheNextStart()
    {
        m_fixture.reset();
        KilledWhileTyping(TypedCopy(QString(), 2));
        // Later loads nothing, with the default unmodified plan, and keeps the copy, so the next
        // start offers it again.
        startAfterCrash({"Later"});
        QCOMPARE(f().plan().KovaName, QStringLiteral("Your marketing plan name..."));
        QVERIFY(!f().plan().Modified);
        m_fixture.reset();

        // Discard removes the copy, leaving only this run's lock, and the third start asks
        // nothing.
        startAfterCrash({"Discard"});
        QCOMPARE(f().dialogs.asked.size(), 1);
        QCOMPARE(RecoveryFiles().size(), 1);
        m_fixture.reset();

        startAfterCrash({});
        QVERIFY(f().dialogs.asked.isEmpty());
    }

    void copyOfARunningProgramIsNeitherOfferedNorDeleted()
    {
        m_fixture.reset();
        // This store stays alive, so its copy is of a running program: the start neither offers it
        // nor deletes it.
        TRecoveryStore running(RecoveryFolder());
        QVERIFY(running.Write(TypedCopy(QString(), 3)));
        startAfterCrash({});
        QVERIFY(f().dialogs.asked.isEmpty());
        QVERIFY(QFile::exists(running.PlanPath()));
    }

    void damagedCopyIsOfferedForRemovalAndTheStartGoesOn()
    {
        m_fixture.reset();
        KilledWhileTyping(TypedCopy(QString(), 3));
        // Each plan copy is cut short inside its XML, so it cannot be read back.
        for (const QString& name : RecoveryFiles())
            if (name.endsWith(".kvp"))
                QVERIFY(WriteAll(RecoveryFolder() + u'/' + name, "<?xml version=\"1.0\"?><Ko"));

        // The one question, whether to remove the damaged copy, is answered Yes; after that only
        // the lock remains and the default plan is loaded.
        startAfterCrash({}, {TAnswer::Yes});

        QCOMPARE(f().dialogs.asked.size(), 1);
        QVERIFY(f().dialogs.asked[0].text.contains("Corner Bakery"));
        QVERIFY(f().dialogs.asked[0].text.contains("damaged"));
        QCOMPARE(f().dialogs.unexpected, 0);
        QCOMPARE(RecoveryFiles().size(), 1);
        QCOMPARE(f().plan().KovaName, QStringLiteral("Your marketing plan name..."));
    }
};

KOVA_TEST_MAIN(TestWindowRecovery)
#include "tst_windowrecovery.moc"
