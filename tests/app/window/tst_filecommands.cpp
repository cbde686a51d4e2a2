/*
 * Tests the window's file commands (New, Open, Save, Save As, Exit and closing) by driving
 * TfrmMain through a fixture whose scripted dialogs take queued file choices and answers, and
 * record every chooser request, question and message. init builds a fresh first-start window and
 * replaces its setup-program starter with a counter, so an update armed for close can be seen
 * starting without launching anything. Helpers build common states: savedAndEdited names a plan,
 * saves it into the plans folder through a queued file, then edits it, leaving a modified plan
 * with a file behind it. TFailingSaves makes saves fail for the span of a scope, and its shown()
 * gives the error text that the tests compare with the last message shown.
 */
#include "app/window/StepPage.h"
#include "common/Folders.h"
#include "plan/Recent.h"
#include "settings/PlansFolderMove.h"
#include "settings/Settings.h"
#include "tests/app/window/MenuText.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/SamplePlans.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnusualFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

using TAnswer = TDialogs::TAnswer;

// While it lives, saving a plan fails: its file is read-only or, where the test runs as root (who
// writes read-only files), the disk is full.
class TFailingSaves
{
public:
    enum class TKind
    {
        ReadOnlyFile,
        FullDisk
    };

    // Root may write a read-only file, so under effective uid 0 a file size limit is used even
    // when a read-only file was asked for. The test then still sees a failed save.
    TFailingSaves(TKind kind, const QString& file) : m_file(file)
    {
        if (kind == TKind::FullDisk || geteuid() == 0)
            m_fullDisk.emplace(16);
        else
            QFile::setPermissions(file, QFileDevice::ReadOwner);
    }

    ~TFailingSaves()
    {
        // Owner read and write are restored in both cases, so the file is left writable for
        // cleanup and later tests.
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // What the standard error display shows for the failed save: the system's reason with it.
    QString shown() const
    {
        // With the size limit in force, the write fails with EFBIG, whose system text is the
        // reason. Otherwise the message names the file that could not be written.
        const QString reason = m_fullDisk
                                   ? QString::fromLocal8Bit(std::strerror(EFBIG))
                                   : QStringLiteral("Existing file %1 is not writable").arg(m_file);
        return QStringLiteral("Cannot Save File: ") + reason + u'.';
    }

private:
    QString m_file;
    // Engaged only when saves fail through the size limit; shown() also uses its presence to pick
    // the reason.
    std::optional<TFileSizeLimit> m_fullDisk;
};

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT

    TWindowFixture& f() { return *m_fixture; }
    TfrmMain& window() { return *m_fixture->window; }
    QString modified() { return f().find<QLabel>("StatusModified")->text(); }
    // QList::value gives an empty string when nothing has been shown (index -1), so a missing
    // message fails the comparison instead of crashing.
    QString lastText() { return f().dialogs.texts().value(f().dialogs.texts().size() - 1); }
    QString plansFile(const char* name)
    {
        return DefaultPlansFolder() + u'/' + QLatin1String(name);
    }

    // The plan as the user leaves it after typing its name.
    void editName(const QString& name)
    {
        f().find<QLineEdit>("EditKovaName")->setText(name);
        QVERIFY(f().plan().Modified);
    }

    // A plan saved in the plans folder and then edited.
    QString savedAndEdited(const char* name)
    {
        // chopped(4) drops ".kvp", so "locked.kvp" saves a plan named "locked";
        // failedSaveInThePromptEndsTheCommand later looks for that name in the file.
        editName(QString::fromLatin1(name).chopped(4));
        const QString file = plansFile(name);
        f().dialogs.files.enqueue(file);
        window().mniSaveClick();
        // Editing after the save leaves the plan modified while its file still holds the saved
        // name.
        editName(QStringLiteral("Edited"));
        return file;
    }

    QString writePlan(const char* name, const QString& planName)
    {
        const QString file = plansFile(name);
        NamedPlan(planName).SaveToFile(file);
        return file;
    }

    void writeTempFiles()
    {
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement.
        QFile(TempFolder() + QStringLiteral("/EM_123456789.pdf")).open(QIODevice::WriteOnly);
        // A nested folder checks that emptying the temp folder reaches below its top level.
        QDir().mkpath(TempFolder() + QStringLiteral("/sub/deeper"));
    }

    bool tempIsEmpty()
    {
        // Hidden is included so a leftover dot-file also counts as the folder not being empty.
        return QDir(TempFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private slots:
    void init()
    {
        TMainCommands commands;
        // The counter is set back to zero before FirstStart, so any start made while the window is
        // built would also be counted.
        commands.startSetupProgram = [this](TfrmMain&) { ++m_setupStarts; };
        m_setupStarts = 0;
        m_fixture = FirstStart(commands);
        QVERIFY(m_fixture);
    }

    void cleanup() { m_fixture.reset(); }

    // ---- New and its save prompt, as the window shows them

    void newOfAnUnmodifiedPlanAsksNothing()
    {
        // Leaving step 3 showing checks that New brings the window back to step 1 and the home
        // panel.
        window().ShowPlan(3);
        window().mniNewClick();
        QCOMPARE(f().dialogs.asked.size(), 0);
        QVERIFY(f().find<QWidget>("pnlHome")->isVisible());
        QCOMPARE(window().CurrentStep(), 1);
    }

    void failedSaveInThePromptEndsTheCommand()
    {
        const QString file = savedAndEdited("locked.kvp");
        f().dialogs.answers.enqueue(TAnswer::Yes);
        QString shown;
        {
            const TFailingSaves failing(TFailingSaves::TKind::FullDisk, file);
            // The Yes answer makes New save first. The save fails, so New must stop there and keep
            // the edited plan.
            window().mniNewClick();
            // Read while the failing state still exists, before the destructor gives write
            // permission back.
            shown = failing.shown();
        }
        QCOMPARE(lastText(), shown);
        QCOMPARE(f().plan().KovaName, QStringLiteral("Edited"));
        QVERIFY(f().plan().Modified);
        // The file still holds the earlier save, so the failed attempt wrote nothing over it.
        QVERIFY(ReadAllOrEmpty(file).contains("<KovaName>locked</KovaName>"));
    }

    // ---- Open

    void openShowsStepOneOfTheOpenedPlan()
    {
        const QString file = writePlan("other.kvp", QStringLiteral("Other"));
        f().dialogs.files.enqueue(file);
        window().mniOpenClick();
        const TFileDialogRequest& request = f().dialogs.choosers.last().request;
        QCOMPARE(request.title, QStringLiteral("Open existing Marketing Plan..."));
        QCOMPARE(request.initialFolder, MyPlansFolder);
        QVERIFY(request.mustExist);
        QCOMPARE(f().dialogs.asked.size(), 0);
        QCOMPARE(window().CurrentFileName(), file);
        QVERIFY(f().find<QWidget>("pnlKOVA")->isVisible());
        QCOMPARE(window().CurrentStep(), 1);
        QCOMPARE(f().find<QPlainTextEdit>("RichEdit1")->toPlainText(),
                 QStringLiteral("Other step one"));
        QCOMPARE(window().windowTitle(), QStringLiteral("KOVA (Tarvenor): Other"));
        QCOMPARE(modified(), QString());
        // The opened file is the only entry, so a successful Open adds to the recent list.
        QCOMPARE(window().Recent().Items, QStringList({file}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The hourglass shows while the plan is read, and only then.
    void readingAPlanShowsTheHourglass()
    {
        const QString file = writePlan("other.kvp", QStringLiteral("Other"));
        QList<bool> hourglass;
        // busyChanged is expected to fire when reading starts and when it ends. Each emission
        // records whether a wait cursor was the override cursor at that moment, so the true, false
        // pair means the hourglass appeared only during the read.
        connect(&f().session(), &TPlanSession::busyChanged, this, [&hourglass] {
            const QCursor* cursor = QApplication::overrideCursor();
            hourglass << (cursor && cursor->shape() == Qt::WaitCursor);
        });
        f().dialogs.files.enqueue(file);
        window().mniOpenClick();
        QCOMPARE(window().CurrentFileName(), file);
        QCOMPARE(hourglass, (QList<bool>{true, false}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void planThatFailsToLoadLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("robustness: not a plan") << false;
        QTest::newRow("robustness: a FIFO, which blocks an ordinary open") << true;
    }

    void planThatFailsToLoadLeavesEverythingAsItWas()
    {
        QFETCH(bool, fifo);
        const QString mine = savedAndEdited("mine.kvp");
        // Step 9 is shown before the failed open so the test can see that the window did not move
        // off it.
        window().btnPurposeClick();
        window().ShowPlan(9);
        QFile broken(plansFile("broken.kvp"));
        // Removing first gives a fresh path for either the FIFO or the broken file.
        QFile::remove(broken.fileName());
        if (fifo) {
            MakeUnusualFile(TUnusualFile::Fifo, broken.fileName());
        } else {
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("this is not a plan");
            broken.close();
        }
        f().dialogs.files.enqueue(broken.fileName());
        window().mniOpenClick();

        QCOMPARE(lastText(), QStringLiteral("Error During Load"));
        QCOMPARE(window().CurrentFileName(), mine);
        QCOMPARE(window().CurrentStep(), 9);
        QCOMPARE(f().plan().KovaName, QStringLiteral("Edited"));
        // Steps count from 1 but StepTitles counts from 0, so step 9's title is StepTitles[8].
        QCOMPARE(f().find<QLabel>("lbSection")->text(), UpperCaseAscii(StepTitles[8]));
        QVERIFY(!window().Recent().Items.contains(broken.fileName()));
        auto* answer = f().find<QPlainTextEdit>("RichEdit1");
        answer->setFocus();
        // Typing after the failed load must still reach the current plan, so the editor stays tied
        // to it.
        QTest::keyClicks(answer, QStringLiteral("nine"));
        QCOMPARE(f().plan().Steps[9], QStringLiteral("nine"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // ---- Save and Save As

    void saveOfASavedPlanWritesItsFileWithoutADialog()
    {
        const QString file = savedAndEdited("mine.kvp");
        // Cleared so that only a chooser opened by this Save would be counted.
        f().dialogs.choosers.clear();
        window().mniSaveClick();
        QCOMPARE(f().dialogs.choosers.size(), 0);
        QVERIFY(ReadAllOrEmpty(file).contains("<KovaName>Edited</KovaName>"));
        QVERIFY(!f().plan().Modified);
        QCOMPARE(modified(), QString());
        QCOMPARE(window().windowTitle(), QStringLiteral("KOVA (Tarvenor): Edited"));
        QCOMPARE(window().Recent().Items, QStringList({file}));
    }

    void cancelledSaveKeepsThePlanModified_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("Save") << false;
        QTest::newRow("Save As") << true;
    }

    void cancelledSaveKeepsThePlanModified()
    {
        QFETCH(bool, saveAs);
        editName(QStringLiteral("Unsaved"));
        // An empty file name cancels the chooser for either command.
        f().dialogs.files.enqueue(QString());
        saveAs ? window().mniSaveAsClick() : window().mniSaveClick();
        QVERIFY(f().plan().Modified);
        // The status label's text starts with a space.
        QCOMPARE(modified(), QStringLiteral(" Modified"));
        QCOMPARE(window().windowTitle(), QStringLiteral("KOVA (Tarvenor): Unsaved"));
        QCOMPARE(window().CurrentFileName(), QString());
    }

    // A shared plans folder that the user may not write into, holding a plan the user may
    // write: Save writes the plan in place.
    void saveIntoAReadOnlyFolderOverAPlanThatMayBeWritten()
    {
        if (geteuid() == 0)
            QSKIP("root makes files in read-only folders, so the plan is saved as anywhere");
        const QString file = savedAndEdited("shared.kvp");
        {
            // The folder is read-only only within this scope, so the check below runs after write
            // access is back.
            const TReadOnlyFolder readOnly(DefaultPlansFolder());
            window().mniSaveClick();
        }
        QCOMPARE(f().dialogs.texts(), QStringList());
        QVERIFY(ReadAllOrEmpty(file).contains("<KovaName>Edited</KovaName>"));
        QVERIFY(!f().plan().Modified);
        // Only the plan itself is in the folder, so no temporary or side file was left next to it.
        QCOMPARE(QDir(DefaultPlansFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("shared.kvp")});
        // No backup copy was made for this save.
        QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The plans folder has gone (deleted, a drive taken away): the dialogs start in it made
    // again, or in the documents folder where it cannot be made, never in the program's working
    // folder.
    void dialogsStartInThePlansFolderMadeAgain_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("canBeMade");
        for (const char* command : {"Open", "Save", "Save As"}) {
            QTest::addRow("fault mended: %s, folder deleted", command) << command << true;
            QTest::addRow("%s, folder cannot be made", command) << command << false;
        }
    }

    void dialogsStartInThePlansFolderMadeAgain()
    {
        QFETCH(QString, command);
        QFETCH(bool, canBeMade);
        // A path under a plain file can never be made, which gives a plans folder that cannot be
        // created.
        const QString blocker = GetUserDataFolder() + QStringLiteral("/a file");
        QVERIFY(WriteAll(blocker, "not a folder"));
        MyPlansFolder = canBeMade ? GetDocumentsFolder() + QStringLiteral("/Gone/Plans")
                                  : blocker + QStringLiteral("/Plans");
        // Removing Gone makes the plans folder missing when the dialog opens, in the row where it
        // can be made again.
        QDir(GetDocumentsFolder() + QStringLiteral("/Gone")).removeRecursively();
        f().dialogs.files.enqueue(QString());
        if (command == u"Open")
            window().mniOpenClick();
        else if (command == u"Save")
            window().mniSaveClick();
        else
            window().mniSaveAsClick();
        QCOMPARE(f().dialogs.choosers.size(), 1);
        // Where the folder can be remade, the dialog starts in it; otherwise it falls back to the
        // documents folder.
        QCOMPARE(f().dialogs.choosers[0].request.initialFolder,
                 canBeMade ? MyPlansFolder : GetDocumentsFolder());
        // The starting folder must really exist on disk, not only be named.
        QVERIFY(QFileInfo(f().dialogs.choosers[0].request.initialFolder).isDir());
        QFile::remove(blocker);
    }

    // A name longer than the file system takes is proposed cut between whole letters, and the
    // plan saves under it, again and again; a name of dots proposes nothing.
    void proposedNameSaves_data()
    {
        QTest::addColumn<QString>("planName");
        QTest::addColumn<QString>("proposed");
        // U+0416 takes two bytes in UTF-8, so 140 letters are 280 bytes. The expected proposal
        // keeps 122 whole letters, 244 bytes, never half of one.
        const QString cyrillic(140, QChar(0x0416)); // 280 bytes
        QTest::newRow("fault mended: 140 Cyrillic letters") << cyrillic << cyrillic.left(122);
        QTest::newRow("fault mended: \"..\"") << ".."
                                              << "";
    }

    void proposedNameSaves()
    {
        QFETCH(QString, planName);
        QFETCH(QString, proposed);
        editName(planName);
        // When nothing is proposed, "typed" stands in for a name the user enters.
        const QString file = DefaultPlansFolder() + u'/' +
                             (proposed.isEmpty() ? QStringLiteral("typed") : proposed) +
                             QStringLiteral(".kvp");
        f().dialogs.files.enqueue(file);
        window().mniSaveClick();
        QCOMPARE(f().dialogs.choosers.last().request.proposedName, proposed);
        // The second Save goes to the same file without a chooser; an empty list of texts means
        // neither save showed an error.
        f().find<QLineEdit>("EditAuthor")->setText(QStringLiteral("Saved again"));
        window().mniSaveClick();
        QCOMPARE(f().dialogs.texts(), QStringList());
        QVERIFY(!f().plan().Modified);
        TKova saved;
        QVERIFY(saved.LoadFromFile(file, f().dialogs));
        QCOMPARE(saved.KovaName, planName);
        QCOMPARE(saved.Author, QStringLiteral("Saved again"));
        // Neither save left a backup file.
        QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void saveOverAPlanThatCannotBeWrittenFails_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("read-only plan file") << false;
        QTest::newRow("full disk") << true;
    }

    void saveOverAPlanThatCannotBeWrittenFails()
    {
        QFETCH(bool, fullDisk);
        const auto kind =
            fullDisk ? TFailingSaves::TKind::FullDisk : TFailingSaves::TKind::ReadOnlyFile;
        // The read-only row is skipped under root because TFailingSaves would switch to the
        // full-disk failure, repeating the other row.
        if (!fullDisk && geteuid() == 0)
            QSKIP("root writes read-only files; the full-disk row makes the same failure");
        const QString file = savedAndEdited("locked.kvp");
        // Cleared so the test can see that the failed save adds nothing to the recent list.
        window().Recent().reset();
        // Kept to check that the failed save leaves the file byte for byte as it was.
        const QByteArray before = ReadAllOrEmpty(file);
        QString shown;
        {
            const TFailingSaves failing(kind, file);
            window().mniSaveClick();
            shown = failing.shown();
        }
        QCOMPARE(lastText(), shown);
        QCOMPARE(f().dialogs.asked.last().caption, QStringLiteral("Tarvenor (KOVA)"));
        QCOMPARE(ReadAllOrEmpty(file), before);
        QVERIFY(f().plan().Modified);
        QCOMPARE(modified(), QStringLiteral(" Modified"));
        QVERIFY(window().Recent().Items.isEmpty());
    }

    // ---- after Preferences moved the plans folder

    void pathsFollowPlansMovedToANewFolder_data()
    {
        QTest::addColumn<bool>(
            "blocked"); // the new folder already holds a plan of the open plan's name
        QTest::newRow("fault mended: the open plan moved") << false;
        QTest::newRow("the open plan stayed behind") << true;
    }

    void pathsFollowPlansMovedToANewFolder()
    {
        QFETCH(bool, blocked);
        const QString oldFolder = MyPlansFolder;
        const QString newFolder = GetDocumentsFolder() + QStringLiteral("/Shared Plans");
        QDir(newFolder).removeRecursively();
        QVERIFY(QDir().mkpath(newFolder));
        // A file that already exists in the new folder, so the move must not overwrite it, and the
        // old stays.kvp stays behind.
        QVERIFY(WriteAll(newFolder + QStringLiteral("/stays.kvp"), "theirs"));
        if (blocked)
            QVERIFY(WriteAll(newFolder + QStringLiteral("/mine.kvp"), "theirs too"));
        const QString stays = writePlan("stays.kvp", QStringLiteral("Stays"));
        f().dialogs.files.enqueue(stays);
        // Opening stays and then starting New puts stays into the recent list ahead of mine.
        window().mniOpenClick();
        window().mniNewClick();
        const QString mine = savedAndEdited("mine.kvp");
        const QByteArray staysBefore = ReadAllOrEmpty(stays);
        const QString movedMine = newFolder + QStringLiteral("/mine.kvp");

        // The new folder is set before the move, as it is after Preferences changes it.
        MyPlansFolder = newFolder;
        window().followMovedPlans(MovePlansToNewFolder(oldFolder, newFolder, f().dialogs));

        const QString current = blocked ? mine : movedMine;
        QCOMPARE(window().CurrentFileName(), current);
        QCOMPARE(window().Recent().Items, QStringList({stays, current}));
        // Reloaded from disk to check that the updated recent list was also written, not only held
        // in memory.
        TRecent written(RecentFilePath());
        written.load();
        QCOMPARE(written.Items, QStringList({stays, current}));
        QStringList shown;
        for (const QAction* action : f().find<QMenu>("mniReopen")->actions())
            shown << ShownText(action);
        // The Reopen menu lists the entries in the reverse of their order in Items.
        QCOMPARE(shown, QStringList({current, stays}));

        f().dialogs.choosers.clear();
        window().mniSaveClick();
        QCOMPARE(f().dialogs.choosers.size(), 0);
        QVERIFY(ReadAllOrEmpty(current).contains("<KovaName>Edited</KovaName>"));
        QCOMPARE(QFile::exists(mine), blocked); // never made again in the old folder
        QCOMPARE(ReadAllOrEmpty(stays), staysBefore);
        // The other file already in the new folder is never touched.
        QCOMPARE(ReadAllOrEmpty(newFolder + QStringLiteral("/stays.kvp")), QByteArray("theirs"));
        if (blocked)
            QCOMPARE(ReadAllOrEmpty(movedMine), QByteArray("theirs too"));
    }

    void savedPlanIsWellFormedXmlAndReadsBack()
    {
        // The ampersand, angle brackets and quotes must be escaped for the file to be valid XML.
        editName(QStringLiteral("Tom & Jerry <\"Q1\">"));
        // A newline, a tab and non-ASCII letters must come back unchanged from the file.
        f().session().setAnswer(4, QStringLiteral("line one\n\tline two é Ω"));
        const QString file = plansFile("xml.kvp");
        f().dialogs.files.enqueue(file);
        window().mniSaveClick();
        QProcess xmllint;
        // xmllint with --noout exits with 0 only when the file parses; it must be on the PATH, or
        // waitForFinished fails.
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
        QVERIFY(xmllint.waitForFinished());
        QCOMPARE(xmllint.exitCode(), 0);
        TKova read;
        QVERIFY(read.LoadFromFile(file, f().dialogs));
        QCOMPARE(read.KovaName, f().plan().KovaName);
        QCOMPARE(read.Steps[4], f().plan().Steps[4]);
        QCOMPARE(read.DateCreated, f().plan().DateCreated);
    }

    // ---- Exit and closing

    void closingAnUnmodifiedPlanAsksNothingAndEmptiesTheTempFolder()
    {
        writeTempFiles();
        QVERIFY(window().close());
        QCOMPARE(f().dialogs.asked.size(), 0);
        QVERIFY(tempIsEmpty());
        // Closing empties the temp folder but keeps the folder itself.
        QVERIFY(QDir(TempFolder()).exists());
    }

    void cancelledCloseKeepsTheWindowAndEmptiesTheTempFolder()
    {
        editName(QStringLiteral("Mine"));
        writeTempFiles();
        // An update armed for close must neither start nor be disarmed when the close is
        // cancelled.
        window().InstallUpdateOnClose = true;
        f().dialogs.answers.enqueue(TAnswer::Cancel);
        f().find<QAction>("mniExit")->trigger();
        QVERIFY(window().isVisible());
        QVERIFY(tempIsEmpty());
        QCOMPARE(m_setupStarts, 0);
        QVERIFY(window().InstallUpdateOnClose);
    }

    void armedUpdateStartsOnlyWhenTheCloseGoesOn()
    {
        window().InstallUpdateOnClose = true;
        // With nothing to save, the close goes ahead and the armed update starts exactly once.
        QVERIFY(window().close());
        QCOMPARE(m_setupStarts, 1);
    }

    void closeWithoutAnArmedUpdateStartsNothing()
    {
        QVERIFY(window().close());
        QCOMPARE(m_setupStarts, 0);
    }

    void failedSaveInTheClosePromptKeepsTheWindowAndTheTempFolder()
    {
        const QString file = savedAndEdited("locked.kvp");
        writeTempFiles();
        f().dialogs.answers.enqueue(TAnswer::Yes);
        bool closed = true;
        QString shown;
        {
            const TFailingSaves failing(TFailingSaves::TKind::FullDisk, file);
            // Yes at the close prompt tries to save; the save fails, so close must return false.
            closed = window().close();
            shown = failing.shown();
        }
        QVERIFY(!closed);
        QCOMPARE(lastText(), shown);
        // The abandoned close leaves the temp files in place, unlike the cancelled close above.
        QVERIFY(!tempIsEmpty());
    }

private:
    std::unique_ptr<TWindowFixture> m_fixture;
    // Counts calls to the replaced setup-program starter; init sets it to zero for each test.
    int m_setupStarts = 0;
};

KOVA_TEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
