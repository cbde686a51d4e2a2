/*
 * Runs TPlanSession's file commands (New, New from example, Open, Reopen, Save, Save As and the
 * close prompt) against TScriptedDialogs, whose queues of answers and file names play the user and
 * whose records (asked, choosers, unexpected) show what the session requested. Answers and file
 * names must be queued before each command, in the order the session asks for them: the save
 * prompt, then any save dialog, then any open dialog. Before each test, init empties the user data
 * and plans folders, rebuilds the working folders, reads MyPlansFolder and builds a new session on
 * a created plan, so no test sees another's files. Tests then read the plan, the file on disk, the
 * recent list and the signals the session emits.
 */
#include "common/Folders.h"
#include "common/KovaError.h"
#include "plan/KovaClass.h"
#include "plan/PlanSession.h"
#include "plan/Recent.h"
#include "settings/Settings.h"
#include "tests/support/SamplePlans.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QSignalSpy>
#include <memory>

namespace {

using TAnswer = TDialogs::TAnswer;

// The exact wording the save prompt must show; newPrompt compares it with the last question asked.
const QString Question =
    QStringLiteral("Would you like to save changes to the current marketing plan?");

// Sets one field of the plan (a table row names it) to the nth of its own values, as the window
// passes the user's edit on.
void Edit(TPlanSession& session, const QString& field, int n)
{
    // Each value differs with n, so edits with 1 then 2 are two real changes, while a repeat with
    // the same n changes nothing.
    const QString text = field + QString::number(n);
    if (field == u"name")
        session.setName(text);
    else if (field == u"author")
        session.setAuthor(text);
    else if (field == u"date")
        session.setDate(46000 + n);
    else
        session.setAnswer(15, text);
}

// Collects the first argument of each recorded emission as a bool, in order, so a whole history of
// modifiedChanged or busyChanged fits in one QCOMPARE.
QList<bool> Flags(const QSignalSpy& spy)
{
    QList<bool> flags;
    for (const QList<QVariant>& arguments : spy)
        flags << arguments.first().toBool();
    return flags;
}

} // namespace

// The file commands without a window: the session asks the scripted user, and the test reads the
// plan, its file, the recent list and the signals the window would follow.
class TestPlanSession : public QObject
{
    Q_OBJECT

    TScriptedDialogs& dialogs() { return *m_dialogs; }
    TPlanSession& session() { return *m_session; }
    // Read through the session each time, so it follows plans replaced by New, Open, Reopen or
    // restore.
    const TKova& plan() { return m_session->Plan(); }

    QString plansFile(const char* name)
    {
        // Paths lie in DefaultPlansFolder, which init empties, so written plans do not outlast a
        // test.
        return DefaultPlansFolder() + u'/' + QLatin1String(name);
    }

    // The plan as the user leaves it after typing its name.
    void editName(const QString& name) { session().setName(name); }

    // A plan saved in the plans folder and then edited.
    QString savedAndEdited(const char* name)
    {
        // chopped(4) drops '.kvp', so the plan is named after its file.
        editName(QString::fromLatin1(name).chopped(4));
        const QString file = plansFile(name);
        // The file is queued before save because the plan has no file yet and save opens the
        // chooser; the later edit sets Modified again while FileName keeps the saved path.
        dialogs().files.enqueue(file);
        session().save();
        editName(QStringLiteral("Edited"));
        return file;
    }

    QString writePlan(const char* name, const QString& planName)
    {
        const QString file = plansFile(name);
        // Written straight from NamedPlan without the session, so only the file on disk is set up.
        NamedPlan(planName).SaveToFile(file);
        return file;
    }

private slots:
    void init()
    {
        // Removes the KOVA user data folder and the plans folder so the recent list, settings and
        // plans of an earlier test are gone; CreateWorkingFolders then rebuilds them.
        QDir(GetUserDataFolder() + QStringLiteral("/KOVA")).removeRecursively();
        QDir(DefaultPlansFolder()).removeRecursively();
        CreateWorkingFolders();
        // Read after the folders exist; the dialog tests compare each initialFolder with it.
        MyPlansFolder = ReadMyPlansFolder();
        m_dialogs = std::make_unique<TScriptedDialogs>();
        // The session gets the dialogs by reference, so m_dialogs must outlive it.
        m_session =
            std::make_unique<TPlanSession>(*m_dialogs, RecentFilePath(), &PlansFolderForDialogs);
        // createPlan gives every test the default plan whose name 'Your marketing plan name...'
        // later checks expect after New.
        m_session->createPlan();
    }

    void cleanup()
    {
        // The session holds a reference to the dialogs, so it is destroyed first.
        m_session.reset();
        m_dialogs.reset();
    }

    // ---- the recent list

    void recentListIsWrittenOnlyWhenMissing_data()
    {
        QTest::addColumn<QByteArray>("before");   // "-": no list
        QTest::addColumn<QByteArray>("settings"); // "-": no settings file
        QTest::addColumn<QByteArray>("after");
        // An empty 'after' means the file exists with no content; createRecentList writes only
        // when the file is missing, and the settings file keeps its bytes.
        QTest::newRow("nominal: first start writes an empty list")
            << QByteArray("-") << QByteArray("-") << QByteArray();
        QTest::newRow("nominal: an existing list is never touched")
            << QByteArray("/p/a.kvp\r\n") << QByteArray("[Document]\nfontsize=2\n")
            << QByteArray("/p/a.kvp\r\n");
        QTest::newRow("nominal: written beside an existing settings file")
            << QByteArray("-") << QByteArray("[Main]\n") << QByteArray();
    }

    void recentListIsWrittenOnlyWhenMissing()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, after);
        // Both files are removed first so that a '-' row really starts without them.
        QFile::remove(RecentFilePath());
        QFile::remove(SettingsFilePath());
        if (before != "-")
            QVERIFY(WriteAll(RecentFilePath(), before));
        if (settings != "-")
            QVERIFY(WriteAll(SettingsFilePath(), settings));
        session().createRecentList();
        QVERIFY(QFileInfo(RecentFilePath()).isFile());
        QCOMPARE(ReadAllOrMarker(RecentFilePath()), after);
        if (settings != "-")
            QCOMPARE(ReadAllOrMarker(SettingsFilePath()), settings);
    }

    // ---- edits and the modified flag

    void editableFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << "name";
        QTest::newRow("author") << "author";
        QTest::newRow("date") << "date";
        QTest::newRow("answer") << "answer";
    }

    // Reuses the four field rows, so every editable field follows the same rules.
    void firstEditSetsTheFlagOnce_data() { editableFields_data(); }
    void firstEditSetsTheFlagOnce()
    {
        QFETCH(QString, field);
        QSignalSpy modified(&session(), &TPlanSession::modifiedChanged);
        QSignalSpy edited(&session(), &TPlanSession::edited);
        Edit(session(), field, 1);
        Edit(session(), field, 2);
        // Only the first of two edits flips the flag, since the second finds it already true;
        // edited fires for both.
        QCOMPARE(Flags(modified), QList<bool>{true});
        QCOMPARE(edited.size(), 2);
        QVERIFY(session().isModified());
        QVERIFY(plan().Modified);
    }

    void editToTheSameValueChangesNothing_data() { editableFields_data(); }
    void editToTheSameValueChangesNothing()
    {
        QFETCH(QString, field);
        // Saving through the chooser clears Modified, leaving a clean plan whose field already
        // holds value 1.
        Edit(session(), field, 1);
        dialogs().files.enqueue(plansFile("same.kvp"));
        session().save();
        QVERIFY(!session().isModified());
        QSignalSpy modified(&session(), &TPlanSession::modifiedChanged);
        QSignalSpy edited(&session(), &TPlanSession::edited);
        QSignalSpy answer(&session(), &TPlanSession::answerChanged);
        Edit(session(), field, 1);
        // Setting a field to its present value emits none of the three signals and keeps the plan
        // unmodified.
        QCOMPARE(modified.size() + edited.size() + answer.size(), 0);
        QVERIFY(!session().isModified());
    }

    void answerEditNamesItsStepAndText()
    {
        QSignalSpy answer(&session(), &TPlanSession::answerChanged);
        session().setAnswer(4, QStringLiteral("Families in town"));
        // setName does not emit answerChanged, so only the setAnswer call is counted.
        session().setName(QStringLiteral("Named"));
        QCOMPARE(answer.size(), 1);
        // answerChanged carries the step number, then the new text.
        QCOMPARE(answer.first(), (QVariantList{4, QStringLiteral("Families in town")}));
        QCOMPARE(plan().Steps[4], QStringLiteral("Families in town"));
    }

    void commandsThatLeaveThePlanAsOnDiskClearTheFlag_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<TAnswer>("answer"); // to the save prompt
        QTest::addColumn<QString>("file");   // "-": no file dialog expected, "": cancelled
        QTest::addColumn<bool>("cleared");
        QTest::newRow("New, changes dropped") << "new" << TAnswer::No << "-" << true;
        QTest::newRow("New, the prompt's Yes saves") << "new" << TAnswer::Yes << "mine.kvp" << true;
        QTest::newRow("New, cancelled") << "new" << TAnswer::Cancel << "-" << false;
        QTest::newRow("New from Example") << "example" << TAnswer::No << "-" << true;
        QTest::newRow("Open") << "open" << TAnswer::No << "other.kvp" << true;
        QTest::newRow("Reopen") << "reopen" << TAnswer::No << "-" << true;
        QTest::newRow("Save") << "save" << TAnswer::No << "mine.kvp" << true;
        QTest::newRow("Save As") << "save as" << TAnswer::No << "mine.kvp" << true;
        // An empty file name makes the scripted chooser cancel, so save writes nothing and the
        // flag stays set.
        QTest::newRow("Save, cancelled") << "save" << TAnswer::No << "" << false;
    }

    void commandsThatLeaveThePlanAsOnDiskClearTheFlag()
    {
        QFETCH(QString, command);
        QFETCH(TAnswer, answer);
        QFETCH(QString, file);
        QFETCH(bool, cleared);
        // other.kvp is written first so Open and Reopen have a real plan to load.
        const QString other = writePlan("other.kvp", QStringLiteral("Other"));
        editName(QStringLiteral("Edited"));
        dialogs().answers.enqueue(answer);
        if (file != u"-")
            dialogs().files.enqueue(file.isEmpty() ? QString() : plansFile(qPrintable(file)));
        QSignalSpy modified(&session(), &TPlanSession::modifiedChanged);

        if (command == u"new")
            session().newPlan();
        else if (command == u"example")
            session().newFrom(NamedPlan(QStringLiteral("Example")));
        else if (command == u"open")
            session().open();
        else if (command == u"reopen")
            session().reopen(other);
        else if (command == u"save as")
            session().saveAs();
        else
            session().save();

        // A command that clears the flag emits modifiedChanged exactly once, with false; a
        // cancelled one emits nothing.
        QCOMPARE(Flags(modified), cleared ? QList<bool>{false} : QList<bool>{});
        QCOMPARE(session().isModified(), !cleared);
        // An emptied files queue shows the command asked for every file it was expected to.
        QVERIFY(dialogs().files.isEmpty());
    }

    // ---- the save prompt of New and of closing

    void newPrompt_data()
    {
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<QString>("dialogChoice"); // "-" no dialog expected, "" cancelled
        QTest::addColumn<bool>("newPlan");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Cancel keeps the plan") << TAnswer::Cancel << false << "-" << false << false;
        QTest::newRow("No drops the changes") << TAnswer::No << false << "-" << true << false;
        QTest::newRow("Yes saves to the plan's file")
            << TAnswer::Yes << true << "-" << true << true;
        QTest::newRow("Yes asks for a file of a new plan")
            << TAnswer::Yes << false << "chosen.kvp" << true << true;
        QTest::newRow("fault mended: Yes then a cancelled dialog keeps the plan")
            << TAnswer::Yes << false << "" << false << false;
    }

    void newPrompt()
    {
        QFETCH(TAnswer, answer);
        QFETCH(bool, hasFile);
        QFETCH(QString, dialogChoice);
        QFETCH(bool, newPlan);
        QFETCH(bool, saved);
        // With a file, the plan was saved and then edited; without one it is only edited, and
        // chosen.kvp is where the prompt's dialog may write.
        const QString file = hasFile ? savedAndEdited("mine.kvp") : plansFile("chosen.kvp");
        if (!hasFile)
            editName(QStringLiteral("Edited"));
        // The file's content before New lets the test tell whether the prompt wrote it.
        const QByteArray before = ReadAllOrMarker(file);
        const QStringList recentBefore = session().Recent().Items;
        // Cleared so that its size afterwards counts only the dialogs opened by newPlan.
        dialogs().choosers.clear();
        dialogs().answers.enqueue(answer);
        if (dialogChoice != "-")
            dialogs().files.enqueue(dialogChoice.isEmpty() ? QString() : file);
        QSignalSpy created(&session(), &TPlanSession::planCreated);

        // newPlan returns whether a new plan replaced the edited one.
        QCOMPARE(session().newPlan(), newPlan);

        QCOMPARE(dialogs().asked.last().text, Question);
        QCOMPARE(dialogs().asked.last().caption, QStringLiteral("KOVA (Tarvenor)"));
        QCOMPARE(dialogs().asked.last().icon, TDialogs::TIcon::Question);
        QCOMPARE(dialogs().asked.last().buttons, TDialogs::TButtons::YesNoCancel);
        QCOMPARE(dialogs().choosers.size(), dialogChoice == "-" ? 0 : 1);
        QCOMPARE(dialogs().unexpected, 0);
        // A new plan has the default name and is unmodified; a kept plan still shows the edit.
        QCOMPARE(plan().KovaName, newPlan ? QStringLiteral("Your marketing plan name...")
                                          : QStringLiteral("Edited"));
        QCOMPARE(plan().Modified, !newPlan);
        QCOMPARE(created.size(), newPlan ? 1 : 0);
        QCOMPARE(session().FileName().isEmpty(), newPlan || !hasFile);
        QCOMPARE(ReadAllOrMarker(file) != before, saved);
        if (saved)
            QVERIFY(ReadAllOrMarker(file).contains("<KovaName>Edited</KovaName>"));
        // Saving from New's prompt leaves the recent list as it was, in every row.
        QCOMPARE(session().Recent().Items, recentBefore);
    }

    void failedSaveInThePromptThrowsAndKeepsThePlan()
    {
        const QString file = savedAndEdited("mine.kvp");
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file)); // a folder where the plan's file was: it cannot be written
        dialogs().answers.enqueue(TAnswer::Yes);
        QSignalSpy created(&session(), &TPlanSession::planCreated);
        // Answered Yes, the prompt tries to write the plan and throws EKovaError; the name,
        // Modified flag and file name stay, and no plan is created.
        QVERIFY_THROWS_EXCEPTION(EKovaError, session().promptBeforeClose());
        QCOMPARE(plan().KovaName, QStringLiteral("Edited"));
        QVERIFY(plan().Modified);
        QCOMPARE(session().FileName(), file);
        QCOMPARE(created.size(), 0);
    }

    void saveDialogOffersOnlyPlanFilesAfterTheFirstPrompt()
    {
        editName(QStringLiteral("Plan"));
        dialogs().files.enqueue(QString());
        session().saveAs();
        // The first Save As offers the broad filter; after New, a later Save As offers only
        // '*.kvp', with its default extension, title and overwrite prompt.
        QCOMPARE(dialogs().choosers.last().request.filter,
                 QStringLiteral("KOVA File (*.kvp)|*.kvp|All Files (*.*)|*.*"));
        dialogs().answers.enqueue(TAnswer::No);
        session().newPlan();
        dialogs().files.enqueue(QString());
        session().saveAs();
        QCOMPARE(dialogs().choosers.last().request.filter, QStringLiteral("Kova Files|*.kvp"));
        QCOMPARE(dialogs().choosers.last().request.defaultExtension, QStringLiteral("kvp"));
        QCOMPARE(dialogs().choosers.last().request.title,
                 QStringLiteral("Save Marketing Plan As..."));
        QVERIFY(dialogs().choosers.last().request.promptOverwrite);
    }

    // ---- the open prompt, Open and Reopen

    void openPrompt_data()
    {
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<QString>("dialogChoice"); // "-": no save dialog expected, "": cancelled
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("addedToRecent");
        QTest::newRow("Cancel ends the command")
            << TAnswer::Cancel << false << "-" << false << false;
        QTest::newRow("No goes on") << TAnswer::No << false << "-" << true << false;
        QTest::newRow("Yes saves to the file and lists it")
            << TAnswer::Yes << true << "-" << true << true;
        QTest::newRow("Yes saves a new plan through the dialog")
            << TAnswer::Yes << false << "chosen.kvp" << true << true;
        QTest::newRow("fault mended: Yes then a cancelled dialog opens nothing")
            << TAnswer::Yes << false << "" << false << false;
    }

    void openPrompt()
    {
        QFETCH(TAnswer, answer);
        QFETCH(bool, hasFile);
        QFETCH(QString, dialogChoice);
        QFETCH(bool, opens);
        QFETCH(bool, addedToRecent);
        const QString other = writePlan("other.kvp", QStringLiteral("Other"));
        const QString file = hasFile ? savedAndEdited("mine.kvp") : plansFile("chosen.kvp");
        if (!hasFile)
            editName(QStringLiteral("Edited"));
        // Emptied so the checks see only what this open adds.
        session().Recent().reset();
        dialogs().choosers.clear();
        dialogs().answers.enqueue(answer);
        if (dialogChoice != "-")
            dialogs().files.enqueue(dialogChoice.isEmpty() ? QString() : file);
        // The open dialog's file is queued after any save dialog's, as the session asks for them
        // in that order.
        if (opens)
            dialogs().files.enqueue(other);
        QSignalSpy opened(&session(), &TPlanSession::planOpened);

        QCOMPARE(session().open(), opens);

        QCOMPARE(dialogs().unexpected, 0);
        QCOMPARE(plan().KovaName, opens ? QStringLiteral("Other") : QStringLiteral("Edited"));
        QCOMPARE(plan().Steps[1], opens ? QStringLiteral("Other step one") : QString());
        QCOMPARE(opened.size(), opens ? 1 : 0);
        // Unlike New's prompt, a Yes through Open's prompt lists the saved file, and a successful
        // open lists the opened file.
        QCOMPARE(session().Recent().Items.contains(file), addedToRecent);
        QCOMPARE(session().Recent().Items.contains(other), opens);
        if (addedToRecent)
            QVERIFY(ReadAllOrMarker(file).contains("<KovaName>Edited</KovaName>"));
    }

    // The prompt's Save dialog proposes what Save would: the open plan's own name in the plans
    // folder, also when another plan was saved earlier in the run and before any save at all.
    void openPromptPresetsTheSaveDialog_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::addColumn<bool>("earlierSave");
        QTest::newRow("fault mended: Open, first save of the run") << false << false;
        QTest::newRow("fault mended: Open, after saving another plan") << false << true;
        QTest::newRow("fault mended: Reopen, first save of the run") << true << false;
        QTest::newRow("fault mended: Reopen, after saving another plan") << true << true;
    }

    void openPromptPresetsTheSaveDialog()
    {
        QFETCH(bool, reopen);
        QFETCH(bool, earlierSave);
        const QString other = writePlan("other.kvp", QStringLiteral("Other"));
        if (earlierSave) {
            editName(QStringLiteral("Earlier"));
            dialogs().files.enqueue(plansFile("Earlier.kvp"));
            session().save();
            session().newPlan();
        }
        // The '/' in the plan name is replaced in the proposed file name, giving Spring-Summer
        // plan.
        editName(QStringLiteral("Spring/Summer plan"));
        const QString file = plansFile("Spring-Summer plan.kvp");
        dialogs().answers.enqueue(TAnswer::Yes);
        dialogs().files.enqueue(file);
        if (reopen) {
            session().reopen(other);
        } else {
            dialogs().files.enqueue(other);
            session().open();
        }
        QCOMPARE(dialogs().unexpected, 0);
        // With an earlier save the first chooser served that save, so the prompt's save dialog is
        // the second.
        const TScriptedDialogs::Chooser& save = dialogs().choosers[earlierSave ? 1 : 0];
        QCOMPARE(save.kind, TScriptedDialogs::TChooserKind::Save);
        QCOMPARE(save.request.proposedName, QStringLiteral("Spring-Summer plan"));
        QCOMPARE(save.request.initialFolder, MyPlansFolder);
        QVERIFY(!MyPlansFolder.isEmpty());
        QCOMPARE(save.request.title, QStringLiteral("Save Marketing Plan As..."));
        QVERIFY(save.request.promptOverwrite);
        QVERIFY(ReadAllOrMarker(file).contains("<KovaName>Spring/Summer plan</KovaName>"));
        // After the prompt saves the edited plan, Open or Reopen still loads other.kvp.
        QCOMPARE(session().FileName(), other);
    }

    void openDialogAsksForAnExistingPlanInThePlansFolder()
    {
        const QString file = writePlan("other.kvp", QStringLiteral("Other"));
        dialogs().files.enqueue(file);
        QVERIFY(session().open());
        const TFileDialogRequest& request = dialogs().choosers.last().request;
        QCOMPARE(request.title, QStringLiteral("Open existing Marketing Plan..."));
        QCOMPARE(request.filter, QStringLiteral("KOVA File (*.kvp)|*.kvp|All Files (*.*)|*.*"));
        QCOMPARE(request.initialFolder, MyPlansFolder);
        QVERIFY(request.mustExist);
        // The plan from createPlan is unmodified, so Open asks no question before its dialog.
        QCOMPARE(dialogs().asked.size(), 0);
        QCOMPARE(session().FileName(), file);
        QVERIFY(!plan().Modified);
        QCOMPARE(session().Recent().Items, QStringList({file}));
    }

    void cancelledOpenDialogChangesNothing()
    {
        editName(QStringLiteral("Mine"));
        // The prompt is answered No, then the cancelled open dialog leaves the edited plan in
        // place.
        dialogs().answers.enqueue(TAnswer::No);
        dialogs().files.enqueue(QString());
        QVERIFY(!session().open());
        QCOMPARE(plan().KovaName, QStringLiteral("Mine"));
        QVERIFY(plan().Modified);
    }

    void reopenLeavesTheListAsItWas()
    {
        const QString first = writePlan("first.kvp", QStringLiteral("First"));
        const QString second = writePlan("second.kvp", QStringLiteral("Second"));
        session().Recent().add(first);
        session().Recent().add(second);
        QVERIFY(session().reopen(first));
        QCOMPARE(plan().KovaName, QStringLiteral("First"));
        QCOMPARE(session().FileName(), first);
        // Reopening an entry does not move it: first stays first.
        QCOMPARE(session().Recent().Items, QStringList({first, second}));
    }

    void reopenOfAVanishedPlanTellsAndForgetsIt()
    {
        const QString kept = writePlan("kept.kvp", QStringLiteral("Kept"));
        const QString gone = plansFile("gone.kvp");
        session().Recent().add(gone);
        session().Recent().add(kept);
        QSignalSpy reread(&session(), &TPlanSession::recentListReread);
        // The missing file is reported with a warning and dropped from the list; the list file is
        // rewritten with CR LF endings and recentListReread fires once, while the default plan
        // stays.
        QVERIFY(!session().reopen(gone));
        QCOMPARE(dialogs().asked.last().caption, QStringLiteral("Error during load"));
        QCOMPARE(dialogs().asked.last().text, QStringLiteral("File not found"));
        QCOMPARE(dialogs().asked.last().icon, TDialogs::TIcon::Warning);
        QCOMPARE(session().Recent().Items, QStringList({kept}));
        QCOMPARE(ReadAllOrMarker(RecentFilePath()), (kept + QStringLiteral("\r\n")).toUtf8());
        QCOMPARE(reread.size(), 1);
        QCOMPARE(plan().KovaName, QStringLiteral("Your marketing plan name..."));
    }

    // Reading a plan file is busy from its start to its end, however it ends.
    void readingAPlanIsBusyToItsEnd_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("outcome");
        // Builds a minimal plan document with a given Date text: a numeric date reads, while
        // 'soon' makes the reader throw.
        const auto dated = [](const QByteArray& date) {
            return "<?xml version=\"1.0\"?><Kova><Plan><KovaName>Read</KovaName><Date>" + date +
                   "</Date></Plan></Kova>";
        };
        QTest::newRow("nominal: a plan") << dated("46005") << "opens";
        // Text that is no plan makes openFile return false without throwing.
        QTest::newRow("robustness: not a plan") << QByteArray("this is not a plan") << "refused";
        QTest::newRow("robustness: a date that is no number") << dated("soon") << "throws";
    }

    void readingAPlanIsBusyToItsEnd()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, outcome);
        const QString file = plansFile("read.kvp");
        QVERIFY(WriteAll(file, content));
        QSignalSpy busy(&session(), &TPlanSession::busyChanged);
        // Stays 'refused' when openFile returns false, so the three endings compare as one string.
        QString ended = QStringLiteral("refused");
        try {
            if (session().openFile(file, true))
                ended = QStringLiteral("opens");
        } catch (const EKovaError&) {
            ended = QStringLiteral("throws");
        }
        QCOMPARE(ended, outcome);
        // busyChanged goes true then false whether openFile succeeds, refuses or throws.
        QCOMPARE(Flags(busy), (QList<bool>{true, false}));
    }

    // ---- Save and Save As

    void saveEnds_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("choice"); // empty: the dialog is cancelled
        QTest::addColumn<bool>("listed");
        // Save lists the written file in the recent list; Save As writes the same way but does not
        // list it.
        QTest::newRow("Save") << false << "new.kvp" << true;
        QTest::newRow("Save, cancelled") << false << "" << false;
        QTest::newRow("Save As") << true << "new.kvp" << false;
        QTest::newRow("Save As, cancelled") << true << "" << false;
    }

    void saveEnds()
    {
        QFETCH(bool, saveAs);
        QFETCH(QString, choice);
        QFETCH(bool, listed);
        editName(QStringLiteral("Spring Sale"));
        const QString file = choice.isEmpty() ? QString() : plansFile(qPrintable(choice));
        dialogs().files.enqueue(file);
        QSignalSpy ended(&session(), &TPlanSession::saveEnded);

        // saveEnded fires once with whether a file was written, also on cancel.
        saveAs ? session().saveAs() : session().save();

        const bool written = !file.isEmpty();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toBool(), written);
        // Both commands propose the plan's name in MyPlansFolder.
        QCOMPARE(dialogs().choosers.last().request.proposedName, QStringLiteral("Spring Sale"));
        QCOMPARE(dialogs().choosers.last().request.initialFolder, MyPlansFolder);
        // A cancelled dialog leaves FileName empty, like the null QString that was queued.
        QCOMPARE(session().FileName(), file);
        QCOMPARE(plan().Modified, !written);
        QCOMPARE(session().Recent().Items, listed ? QStringList({file}) : QStringList());
        if (written)
            QVERIFY(ReadAllOrMarker(file).contains("<KovaName>Spring Sale</KovaName>"));
    }

    void saveOfASavedPlanWritesItsFileWithoutADialog()
    {
        const QString file = savedAndEdited("mine.kvp");
        // Cleared so that a zero count afterwards shows save opened no chooser for a plan that has
        // a file.
        dialogs().choosers.clear();
        session().save();
        QCOMPARE(dialogs().choosers.size(), 0);
        QVERIFY(ReadAllOrMarker(file).contains("<KovaName>Edited</KovaName>"));
        QVERIFY(!plan().Modified);
        QCOMPARE(session().Recent().Items, QStringList({file}));
    }

    void saveAsListsTheFileOnlyAfterALaterSave()
    {
        editName(QStringLiteral("As"));
        const QString file = plansFile("as.kvp");
        dialogs().files.enqueue(file);
        // Save As sets the file name and clears Modified without listing; the next Save to the
        // same file lists it.
        session().saveAs();
        QCOMPARE(session().FileName(), file);
        QVERIFY(QFile::exists(file));
        QVERIFY(!plan().Modified);
        QVERIFY(session().Recent().Items.isEmpty());
        session().save();
        QCOMPARE(session().Recent().Items, QStringList({file}));
    }

    void restoredPlanKeepsItsFileWithoutASignal()
    {
        TKova recovered;
        recovered.KovaName = QStringLiteral("Recovered");
        recovered.Modified = true;
        QSignalSpy created(&session(), &TPlanSession::planCreated);
        QSignalSpy opened(&session(), &TPlanSession::planOpened);
        // restore takes the plan and its file name directly: it clears Modified although recovered
        // was modified, and emits neither planCreated nor planOpened.
        session().restore(recovered, plansFile("mine.kvp"));
        QCOMPARE(plan().KovaName, QStringLiteral("Recovered"));
        QCOMPARE(session().FileName(), plansFile("mine.kvp"));
        QVERIFY(!plan().Modified);
        QCOMPARE(created.size() + opened.size(), 0);
    }

private:
    // Declared before m_session, so the default reverse destruction order also ends the session
    // first.
    std::unique_ptr<TScriptedDialogs> m_dialogs;
    std::unique_ptr<TPlanSession> m_session;
};

KOVA_TEST_MAIN(TestPlanSession)
#include "tst_plansession.moc"
