/*
 * Checks the question that the window asks before Print, Print Preview and Export when a plan has
 * empty steps. init builds the program's own commands around an update checker, removes the
 * scheduled update check and starts a first-start window with those commands. It then loads a plan
 * whose only answer is step 1. Each test queues the scripted user's answers, checkbox states,
 * printer choices and file names, triggers the menu actions by name, and counts what the scripted
 * dialogs were asked or shown.
 */
#include "app/ProgramCommands.h"
#include "settings/Settings.h"
#include "settings/update/UpdateChecker.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/TestHome.h"

namespace {

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files);
}

} // namespace

// Print, Print Preview and Export as the program makes them, on a plan with empty steps.
class TestDocumentQuestion : public QObject
{
    Q_OBJECT

    void trigger(const char* item) { m_fixture->find<QAction>(item)->trigger(); }

private slots:
    void init()
    {
        m_checker = std::make_unique<TUpdateChecker>(m_dialogs);
        TMainCommands commands = ProgramCommands(*m_checker);
        // Cleared, so no update check is scheduled while a test runs.
        commands.scheduleUpdateCheck = {};
        m_fixture = FirstStart(commands);
        QVERIFY(m_fixture);
        // Only step 1 is answered, so the remaining steps are empty and each action has something
        // to ask about.
        m_fixture->loadIntoPlan(
            [](TKova& plan) { plan.Steps[1] = QStringLiteral("Sell more bread"); });
    }

    void cleanup()
    {
        // The window is destroyed before the checker that its commands were built around.
        m_fixture.reset();
        m_checker.reset();
    }

    void answeredNoProducesNothing()
    {
        TScriptedDialogs& dialogs = m_fixture->dialogs;
        dialogs.answers << TDialogs::TAnswer::No << TDialogs::TAnswer::No << TDialogs::TAnswer::No;
        trigger("mniPrint");
        trigger("mniPrintPreview");
        trigger("mniExport");
        QCOMPARE(dialogs.asked.size(), 3);
        // The first question begins with the list of the empty steps.
        QVERIFY(dialogs.asked[0].text.startsWith(QStringLiteral("Steps 2, 3, 4,")));
        QCOMPARE(dialogs.printDialogs, 0);
        QVERIFY(dialogs.choosers.isEmpty());
        // When every answer is No, none of the three actions leaves a file in the temporary
        // folder.
        QCOMPARE(FilesIn(TempFolder()), QStringList());
        QCOMPARE(dialogs.unexpected, 0);
    }

    void answeredYesGoesOn()
    {
        TScriptedDialogs& dialogs = m_fixture->dialogs;
        dialogs.answers << TDialogs::TAnswer::Yes << TDialogs::TAnswer::Yes;
        // The printer choice and the empty file name are the scripted user's replies to the print
        // dialog and to Export's chooser.
        dialogs.printers << false;
        dialogs.files << QString();
        trigger("mniPrint");
        trigger("mniExport");
        QCOMPARE(dialogs.printDialogs, 1);
        QCOMPARE(dialogs.choosers.size(), 1);
        QCOMPARE(dialogs.unexpected, 0);
    }

    void doNotAskAgainIsHonoured()
    {
        TScriptedDialogs& dialogs = m_fixture->dialogs;
        dialogs.answers << TDialogs::TAnswer::Yes;
        // Ticking the box together with Yes turns the question off in the settings, so Export goes
        // on without asking.
        dialogs.checkBoxes << true;
        dialogs.printers << false;
        dialogs.files << QString();
        trigger("mniPrint");
        QVERIFY(!ReadAskAboutEmptySteps());
        trigger("mniExport");
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.choosers.size(), 1);
        QCOMPARE(dialogs.unexpected, 0);
    }

private:
    TScriptedDialogs m_dialogs; // the update checker's, never used here
    std::unique_ptr<TUpdateChecker> m_checker;
    std::unique_ptr<TWindowFixture> m_fixture;
};

KOVA_TEST_MAIN(TestDocumentQuestion)
#include "tst_documentquestion.moc"
