/*
 * Checks how a plan with unanswered steps is handled before a document is produced. It covers how
 * the warning names the empty steps, and when the yes/no question with a do-not-ask-again box is
 * put and what it returns. It also covers how a ticked box is stored in the settings file, and the
 * command line's warning that asks nothing. Each test scripts the dialog answers in advance and
 * then inspects what was asked.
 */
#include "common/Folders.h"
#include "document/DocumentCheck.h"
#include "plan/KovaClass.h"
#include "settings/Settings.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"

#include <QDir>

namespace {

// A plan whose answers are all written except those of the given steps.
TKova PlanWithout(const QList<int>& emptySteps)
{
    // Steps run from 1 to StepCount inclusive, and slot 0 is never written. For example,
    // PlanWithout({7, 12}) leaves those two empty, while PlanWithout({}) answers every step.
    TKova plan;
    for (int step = 1; step <= TKova::StepCount; ++step) {
        if (!emptySteps.contains(step))
            plan.Steps[step] = QStringLiteral("An answer of a few words.");
    }
    return plan;
}

const QString Question = QStringLiteral("Produce the marketing plan anyway?");

} // namespace

class TestDocumentCheck : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts from an empty settings folder, so the setting is back to asking and a
        // choice stored by an earlier test cannot carry over.
        QDir(SettingsFolder()).removeRecursively();
        CreateWorkingFolders();
    }

    void warningNamesTheEmptySteps_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("warning");
        // Numbers are joined with commas and an "and" before the last, and one step takes "Step
        // ... has". All fifteen switch to a sentence naming none. An empty list gives an empty
        // string, meaning no warning.
        QTest::newRow("none") << QList<int>() << QString();
        QTest::newRow("one") << QList<int>{7} << "Step 7 has no answer yet.";
        QTest::newRow("two") << QList<int>{7, 12} << "Steps 7 and 12 have no answer yet.";
        QTest::newRow("three") << QList<int>{3, 7, 12} << "Steps 3, 7 and 12 have no answer yet.";
        QTest::newRow("fourteen")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}
            << "Steps 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 and 14 have no answer yet.";
        QTest::newRow("all fifteen")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
            << "No step has an answer yet.";
    }

    void warningNamesTheEmptySteps()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QString, warning);
        QCOMPARE(EmptyStepsWarning(steps), warning);
    }

    void completePlanIsNotQuestioned()
    {
        TScriptedDialogs dialogs;
        QVERIFY(ConfirmEmptySteps(PlanWithout({}), dialogs));
        QVERIFY(dialogs.asked.isEmpty());
    }

    void whiteSpaceCountsAsNoAnswer()
    {
        TKova plan = PlanWithout({});
        // Only blanks, a line break and a tab. Such an answer counts as empty, so step 12 is named
        // and the No answer makes the call return false.
        plan.Steps[12] = QStringLiteral(" \r\n\t ");
        TScriptedDialogs dialogs;
        dialogs.answers << TDialogs::TAnswer::No;
        QVERIFY(!ConfirmEmptySteps(plan, dialogs));
        QCOMPARE(dialogs.texts(), QStringList{"Step 12 has no answer yet. " + Question});
    }

    void askedWithYesNoAndACheckBox_data()
    {
        QTest::addColumn<TDialogs::TAnswer>("answer");
        QTest::addColumn<bool>("produce");
        QTest::newRow("Yes") << TDialogs::TAnswer::Yes << true;
        QTest::newRow("No") << TDialogs::TAnswer::No << false;
    }

    void askedWithYesNoAndACheckBox()
    {
        QFETCH(TDialogs::TAnswer, answer);
        QFETCH(bool, produce);
        TScriptedDialogs dialogs;
        dialogs.answers << answer;
        QCOMPARE(ConfirmEmptySteps(PlanWithout({7, 12}), dialogs), produce);
        QCOMPARE(dialogs.asked.size(), 1);
        const TScriptedDialogs::Asked& asked = dialogs.asked.first();
        QCOMPARE(asked.caption, QStringLiteral("KOVA (Tarvenor)"));
        QCOMPARE(asked.text, "Steps 7 and 12 have no answer yet. " + Question);
        QCOMPARE(asked.buttons, TDialogs::TButtons::YesNo);
        QCOMPARE(asked.checkBox, QStringLiteral("Do not ask again"));
        QVERIFY(ReadAskAboutEmptySteps()); // the box was left unticked
    }

    void doNotAskAgainIsStoredAndHonoured()
    {
        TScriptedDialogs dialogs;
        dialogs.answers << TDialogs::TAnswer::Yes;
        dialogs.checkBoxes << true;
        QVERIFY(ConfirmEmptySteps(PlanWithout({3}), dialogs));
        QVERIFY(!ReadAskAboutEmptySteps());
        QFile settings(SettingsFilePath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("AskAboutEmptySteps=0"));

        // A different set of empty steps shows the stored choice covers any set, not just the one
        // asked about. The call returns true with no second question.
        QVERIFY(ConfirmEmptySteps(PlanWithout({3, 4}), dialogs));
        QCOMPARE(dialogs.asked.size(), 1); // not asked the second time
        QCOMPARE(dialogs.unexpected, 0);
    }

    void doNotAskAgainWithNoIsNotKept()
    {
        TScriptedDialogs dialogs;
        // Two No answers but only one ticked box. A tick given with No is not stored, so the
        // second call asks again.
        dialogs.answers << TDialogs::TAnswer::No << TDialogs::TAnswer::No;
        dialogs.checkBoxes << true;
        QVERIFY(!ConfirmEmptySteps(PlanWithout({3}), dialogs));
        QVERIFY(ReadAskAboutEmptySteps());
        QVERIFY(!ConfirmEmptySteps(PlanWithout({3}), dialogs));
        QCOMPARE(dialogs.asked.size(), 2);
    }

    void commandLineIsWarnedAndGoesOn()
    {
        TScriptedDialogs dialogs;
        // The command-line path shows the bare warning with a warning icon and no question
        // appended. A complete plan, as on the later call, adds no dialog.
        WarnAboutEmptySteps(PlanWithout({7, 12}), dialogs);
        QCOMPARE(dialogs.texts(), QStringList{"Steps 7 and 12 have no answer yet."});
        QCOMPARE(dialogs.asked.first().icon, TDialogs::TIcon::Warning);
        WarnAboutEmptySteps(PlanWithout({}), dialogs);
        QCOMPARE(dialogs.asked.size(), 1);
    }
};

KOVA_TEST_MAIN(TestDocumentCheck)
#include "tst_documentcheck.moc"
