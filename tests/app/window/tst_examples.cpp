/*
 * Tests the example plans behind the New-from-example menu: each one is loaded and checked for
 * complete answers, opened through the window as a new unsaved plan, and written to PDF without
 * any prompt. init builds a fresh first-start window fixture and cleanup drops it, so no test sees
 * another's window or dialogs. The data-driven tests share examples_data, which makes one row per
 * example named after its business. The row's integer is used both as the index into
 * ExamplePlans() and as the position of the action in the example menu, so the two orders are
 * expected to match.
 */
#include "document/DocumentCheck.h"
#include "document/DocumentFile.h"
#include "plan/DateSerial.h"
#include "plan/ExamplePlans.h"
#include "plan/PlanProgress.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"

#include <QMenu>

class TestExamples : public QObject
{
    Q_OBJECT

    void examples_data()
    {
        QTest::addColumn<int>("example");
        // ExamplePlans() is called again for each row and each name, so it must give the same list
        // in the same order every time.
        for (int example = 0; example < int(ExamplePlans().size()); ++example)
            QTest::newRow(qPrintable(ExamplePlans()[example].business)) << example;
    }

    void chooseExample(TWindowFixture& fixture, int example)
    {
        QMenu* menu = fixture.find<QMenu>("mniNewFromExample");
        // The menu's actions are taken by position, so action N must open example N.
        menu->actions().at(example)->trigger();
    }

private slots:
    void init()
    {
        m_fixture = FirstStart();
        QVERIFY(m_fixture);
    }

    void cleanup() { m_fixture.reset(); }

    void thereAreFiveExamples() { QCOMPARE(ExamplePlans().size(), 5); }

    // Every example answers each step in full: none is short.
    void everyStepIsAnsweredInFull_data() { examples_data(); }
    void everyStepIsAnsweredInFull()
    {
        QFETCH(int, example);
        const TKova plan = LoadExamplePlan(ExamplePlans()[example]);
        QVERIFY(!plan.KovaName.isEmpty());
        QVERIFY(!plan.Author.isEmpty());
        // Steps are numbered from 1 to StepCount, so Steps[0] is never checked.
        for (int step = 1; step <= TKova::StepCount; ++step)
            QVERIFY2(AnswerStatus(plan.Steps[step]) == TStepStatus::Answered &&
                         !IsShortAnswer(plan.Steps[step]),
                     qPrintable(QString::number(step)));
    }

    void opensAsANewUnsavedPlan_data() { examples_data(); }
    void opensAsANewUnsavedPlan()
    {
        QFETCH(int, example);
        const TKova expected = LoadExamplePlan(ExamplePlans()[example]);
        chooseExample(*m_fixture, example);
        TfrmMain& window = *m_fixture->window;
        // An empty file name means the example is tied to no file, so a later Save must ask where
        // to write it.
        QCOMPARE(window.CurrentFileName(), QString());
        QVERIFY(!window.CurrentPlan().Modified);
        QCOMPARE(window.windowTitle(), TfrmMain::CaptionPrefix + expected.KovaName);
        // The plan takes today's date, not a date stored with the example.
        QCOMPARE(window.CurrentPlan().DateCreated, TodaySerial());
        QCOMPARE(window.CurrentPlan().Steps[9], expected.Steps[9]);
        QCOMPARE(window.progress().answeredCount(), 15);
        // The starting plan is unmodified, so choosing an example asks no save question.
        QVERIFY(m_fixture->dialogs.asked.isEmpty());
    }

    // Saving asks for a file of the user's own, in the plans folder.
    void savingAsksForAFile()
    {
        chooseExample(*m_fixture, 0);
        // An empty queued file name acts as the user cancelling the file chooser, so the plan
        // stays without a file.
        m_fixture->dialogs.files << QString(); // cancelled
        m_fixture->window->mniSaveClick();
        QCOMPARE(m_fixture->dialogs.choosers.size(), 1);
        QCOMPARE(m_fixture->dialogs.choosers[0].request.proposedName, m_fixture->plan().KovaName);
        QCOMPARE(m_fixture->window->CurrentFileName(), QString());
    }

    // An edited plan is offered for saving first, as New does; cancelling keeps it.
    void editedPlanIsOfferedForSaving()
    {
        m_fixture->session().setAnswer(1, QStringLiteral("My own answer"));
        QVERIFY(m_fixture->plan().Modified);
        // The Cancel answer goes to the save prompt that the edited plan raises, so the example is
        // never loaded and the typed answer survives.
        m_fixture->dialogs.answers << TDialogs::TAnswer::Cancel;
        chooseExample(*m_fixture, 1);
        QCOMPARE(m_fixture->dialogs.asked.size(), 1);
        QCOMPARE(m_fixture->plan().Steps[1], QStringLiteral("My own answer"));
    }

    void printsAtOnce_data() { examples_data(); }
    void printsAtOnce()
    {
        QFETCH(int, example);
        const TKova plan = LoadExamplePlan(ExamplePlans()[example]);
        TScriptedDialogs dialogs;
        // Every step is answered, so ConfirmEmptySteps has nothing to ask about; the empty asked
        // list afterwards checks that neither call prompted.
        QVERIFY(ConfirmEmptySteps(plan, dialogs));
        QTemporaryDir folder;
        QVERIFY(WritePlanDocument(plan, TOutputKind::Pdf, folder.filePath("plan.pdf"), dialogs));
        QVERIFY(dialogs.asked.isEmpty());
    }

private:
    std::unique_ptr<TWindowFixture> m_fixture;
};

KOVA_TEST_MAIN(TestExamples)
#include "tst_examples.moc"
