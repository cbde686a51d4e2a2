#include "app/common/Folders.h"
#include "app/window/StepPage.h"
#include "plan/Recent.h"
#include "settings/PlansFolderMove.h"
#include "settings/Settings.h"
#include "tests/app/window/MenuText.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <optional>
#include <unistd.h>

namespace {

using Answer = TDialogs::Answer;

const QString Question =
    QStringLiteral("Would you like to save changes to the current marketing plan?");

// While it lives, saving a plan fails: its file is read-only or, where the test runs as root (who
// writes read-only files), the disk is full.
class TFailingSaves
{
public:
    enum class Kind
    {
        ReadOnlyFile,
        FullDisk
    };

    TFailingSaves(Kind kind, const QString& file) : m_file(file)
    {
        if (kind == Kind::FullDisk || geteuid() == 0)
            m_fullDisk.emplace(16);
        else
            QFile::setPermissions(file, QFileDevice::ReadOwner);
    }

    ~TFailingSaves()
    {
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

private:
    QString m_file;
    std::optional<TFileSizeLimit> m_fullDisk;
};

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT

    TWindowFixture& f() { return *m_fixture; }
    TfrmMain& window() { return *m_fixture->window; }
    QString modified() { return f().find<QLabel>("StatusModified")->text(); }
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
        editName(QString::fromLatin1(name).chopped(4));
        const QString file = plansFile(name);
        f().dialogs.files.enqueue(file);
        window().mniSaveClick();
        editName(QStringLiteral("Edited"));
        return file;
    }

    QString writePlan(const char* name, const QString& planName)
    {
        TKova plan;
        plan.KovaName = planName;
        plan.Steps[1] = planName + QStringLiteral(" step one");
        const QString file = plansFile(name);
        plan.SaveToFile(file);
        return file;
    }

    void writeTempFiles()
    {
        QFile(TempFolder() + QStringLiteral("/EM_123456789.pdf")).open(QIODevice::WriteOnly);
        QDir().mkpath(TempFolder() + QStringLiteral("/sub/deeper"));
    }

    bool tempIsEmpty()
    {
        return QDir(TempFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private slots:
    void init()
    {
        TMainCommands commands;
        commands.startSetupProgram = [this](TfrmMain&) { ++m_setupStarts; };
        m_setupStarts = 0;
        m_fixture = FirstStart(commands);
        QVERIFY(m_fixture);
    }

    void cleanup() { m_fixture.reset(); }

    // ---- the save prompt of New and of closing

    void newOfAnUnmodifiedPlanAsksNothing()
    {
        window().ShowPlan(3);
        window().mniNewClick();
        QCOMPARE(f().dialogs.asked.size(), 0);
        QVERIFY(f().find<QWidget>("pnlHome")->isVisible());
        QCOMPARE(window().CurrentStep(), 1);
    }

    void newPrompt_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<QString>("dialogChoice"); // "-" no dialog expected, "" cancelled
        QTest::addColumn<bool>("newPlan");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Cancel keeps the plan") << Answer::Cancel << false << "-" << false << false;
        QTest::newRow("No drops the changes") << Answer::No << false << "-" << true << false;
        QTest::newRow("Yes saves to the plan's file") << Answer::Yes << true << "-" << true << true;
        QTest::newRow("Yes asks for a file of a new plan")
            << Answer::Yes << false << "chosen.kvp" << true << true;
        QTest::newRow("fault mended: Yes then a cancelled dialog keeps the plan")
            << Answer::Yes << false << "" << false << false;
    }

    void newPrompt()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, hasFile);
        QFETCH(QString, dialogChoice);
        QFETCH(bool, newPlan);
        QFETCH(bool, saved);
        const QString file = hasFile ? savedAndEdited("mine.kvp") : plansFile("chosen.kvp");
        if (!hasFile)
            editName(QStringLiteral("Edited"));
        const QByteArray before = ReadAll(file);
        const QStringList recentBefore = window().Recent().Items;
        f().dialogs.choosers.clear();
        f().dialogs.answers.enqueue(answer);
        if (dialogChoice != "-")
            f().dialogs.files.enqueue(dialogChoice.isEmpty() ? QString() : file);

        window().mniNewClick();

        QCOMPARE(f().dialogs.asked.last().text, Question);
        QCOMPARE(f().dialogs.asked.last().caption, QStringLiteral("KOVA (Tarvenor)"));
        QCOMPARE(f().dialogs.asked.last().icon, TDialogs::Icon::Question);
        QCOMPARE(f().dialogs.asked.last().buttons, TDialogs::Buttons::YesNoCancel);
        QCOMPARE(f().dialogs.choosers.size(), dialogChoice == "-" ? 0 : 1);
        QCOMPARE(f().dialogs.unexpected, 0);
        QCOMPARE(f().plan().KovaName, newPlan ? QStringLiteral("Your marketing plan name...")
                                              : QStringLiteral("Edited"));
        QCOMPARE(f().plan().Modified, !newPlan);
        QCOMPARE(ReadAll(file) != before, saved);
        if (saved)
            QVERIFY(ReadAll(file).contains("<KovaName>Edited</KovaName>"));
        QCOMPARE(window().Recent().Items, recentBefore);
    }

    void failedSaveInThePromptEndsTheCommand()
    {
        const QString file = savedAndEdited("locked.kvp");
        f().dialogs.answers.enqueue(Answer::Yes);
        {
            const TFailingSaves failing(TFailingSaves::Kind::FullDisk, file);
            window().mniNewClick();
        }
        QCOMPARE(lastText(), QStringLiteral("Cannot Save File."));
        QCOMPARE(f().plan().KovaName, QStringLiteral("Edited"));
        QVERIFY(f().plan().Modified);
        QVERIFY(ReadAll(file).contains("<KovaName>locked</KovaName>"));
    }

    void saveDialogOffersOnlyPlanFilesAfterTheFirstPrompt()
    {
        editName(QStringLiteral("Plan"));
        f().dialogs.files.enqueue(QString());
        window().mniSaveAsClick();
        QCOMPARE(f().dialogs.choosers.last().request.filter,
                 QStringLiteral("KOVA File (*.kvp)|*.kvp|All Files (*.*)|*.*"));
        f().dialogs.answers.enqueue(Answer::No);
        window().mniNewClick();
        f().dialogs.files.enqueue(QString());
        window().mniSaveAsClick();
        QCOMPARE(f().dialogs.choosers.last().request.filter, QStringLiteral("Kova Files|*.kvp"));
        QCOMPARE(f().dialogs.choosers.last().request.defaultExtension, QStringLiteral("kvp"));
        QCOMPARE(f().dialogs.choosers.last().request.title,
                 QStringLiteral("Save Marketing Plan As..."));
        QVERIFY(f().dialogs.choosers.last().request.promptOverwrite);
    }

    // ---- the open prompt and Open

    void openPrompt_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<QString>("dialogChoice"); // "-": no save dialog expected, "": cancelled
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("addedToRecent");
        QTest::newRow("Cancel ends the command")
            << Answer::Cancel << false << "-" << false << false;
        QTest::newRow("No goes on") << Answer::No << false << "-" << true << false;
        QTest::newRow("Yes saves to the file and lists it")
            << Answer::Yes << true << "-" << true << true;
        QTest::newRow("Yes saves a new plan through the dialog")
            << Answer::Yes << false << "chosen.kvp" << true << true;
        QTest::newRow("fault mended: Yes then a cancelled dialog opens nothing")
            << Answer::Yes << false << "" << false << false;
    }

    void openPrompt()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, hasFile);
        QFETCH(QString, dialogChoice);
        QFETCH(bool, opens);
        QFETCH(bool, addedToRecent);
        const QString other = writePlan("other.kvp", QStringLiteral("Other"));
        const QString file = hasFile ? savedAndEdited("mine.kvp") : plansFile("chosen.kvp");
        if (!hasFile)
            editName(QStringLiteral("Edited"));
        window().Recent().Reset();
        f().dialogs.choosers.clear();
        f().dialogs.answers.enqueue(answer);
        if (dialogChoice != "-")
            f().dialogs.files.enqueue(dialogChoice.isEmpty() ? QString() : file);
        if (opens)
            f().dialogs.files.enqueue(other);

        window().mniOpenClick();

        QCOMPARE(f().dialogs.unexpected, 0);
        QCOMPARE(f().plan().KovaName, opens ? QStringLiteral("Other") : QStringLiteral("Edited"));
        QCOMPARE(window().Recent().Items.contains(file), addedToRecent);
        QCOMPARE(window().Recent().Items.contains(other), opens);
        if (addedToRecent)
            QVERIFY(ReadAll(file).contains("<KovaName>Edited</KovaName>"));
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
            f().dialogs.files.enqueue(plansFile("Earlier.kvp"));
            window().mniSaveClick();
            window().mniNewClick();
        }
        editName(QStringLiteral("Spring/Summer plan"));
        const QString file = plansFile("Spring-Summer plan.kvp");
        f().dialogs.answers.enqueue(Answer::Yes);
        f().dialogs.files.enqueue(file);
        if (reopen) {
            window().ReopenItemClick(other);
        } else {
            f().dialogs.files.enqueue(other);
            window().mniOpenClick();
        }
        QCOMPARE(f().dialogs.unexpected, 0);
        const TScriptedDialogs::Chooser& save = f().dialogs.choosers[earlierSave ? 1 : 0];
        QCOMPARE(save.kind, TScriptedDialogs::ChooserKind::Save);
        QCOMPARE(save.request.proposedName, QStringLiteral("Spring-Summer plan"));
        QCOMPARE(save.request.initialFolder, MyPlansFolder);
        QVERIFY(!MyPlansFolder.isEmpty());
        QCOMPARE(save.request.title, QStringLiteral("Save Marketing Plan As..."));
        QVERIFY(save.request.promptOverwrite);
        QVERIFY(ReadAll(file).contains("<KovaName>Spring/Summer plan</KovaName>"));
        QCOMPARE(window().CurrentFileName(), other);
    }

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
        QCOMPARE(window().Recent().Items, QStringList({file}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void cancelledOpenDialogChangesNothing()
    {
        editName(QStringLiteral("Mine"));
        f().dialogs.answers.enqueue(Answer::No);
        f().dialogs.files.enqueue(QString());
        window().mniOpenClick();
        QCOMPARE(f().plan().KovaName, QStringLiteral("Mine"));
        QVERIFY(f().plan().Modified);
    }

    void planThatFailsToLoadLeavesEverythingAsItWas()
    {
        const QString mine = savedAndEdited("mine.kvp");
        window().btnPurposeClick();
        window().ShowPlan(9);
        QFile broken(plansFile("broken.kvp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is not a plan");
        broken.close();
        f().dialogs.files.enqueue(broken.fileName());
        window().mniOpenClick();

        QCOMPARE(lastText(), QStringLiteral("Error During Load"));
        QCOMPARE(window().CurrentFileName(), mine);
        QCOMPARE(window().CurrentStep(), 9);
        QCOMPARE(f().plan().KovaName, QStringLiteral("Edited"));
        QCOMPARE(f().find<QLabel>("lbSection")->text(), UpperCaseAscii(StepTitles[8]));
        QVERIFY(!window().Recent().Items.contains(broken.fileName()));
        auto* answer = f().find<QPlainTextEdit>("RichEdit1");
        answer->setFocus();
        QTest::keyClicks(answer, QStringLiteral("nine"));
        QCOMPARE(f().plan().Steps[9], QStringLiteral("nine"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // ---- Save and Save As

    void saveOfASavedPlanWritesItsFileWithoutADialog()
    {
        const QString file = savedAndEdited("mine.kvp");
        f().dialogs.choosers.clear();
        window().mniSaveClick();
        QCOMPARE(f().dialogs.choosers.size(), 0);
        QVERIFY(ReadAll(file).contains("<KovaName>Edited</KovaName>"));
        QVERIFY(!f().plan().Modified);
        QCOMPARE(modified(), QString());
        QCOMPARE(window().windowTitle(), QStringLiteral("KOVA (Tarvenor): Edited"));
        QCOMPARE(window().Recent().Items, QStringList({file}));
    }

    void saveOfANewPlanProposesItsNameInThePlansFolder()
    {
        editName(QStringLiteral("Spring Sale"));
        const QString file = plansFile("Spring Sale.kvp");
        f().dialogs.files.enqueue(file);
        window().mniSaveClick();
        const TFileDialogRequest& request = f().dialogs.choosers.last().request;
        QCOMPARE(request.proposedName, QStringLiteral("Spring Sale"));
        QCOMPARE(request.initialFolder, MyPlansFolder);
        QCOMPARE(window().CurrentFileName(), file);
        QCOMPARE(window().Recent().Items, QStringList({file}));
        QVERIFY(!f().plan().Modified);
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
        f().dialogs.files.enqueue(QString());
        saveAs ? window().mniSaveAsClick() : window().mniSaveClick();
        QVERIFY(f().plan().Modified);
        QCOMPARE(modified(), QStringLiteral(" Modified"));
        QCOMPARE(window().windowTitle(), QStringLiteral("KOVA (Tarvenor): Unsaved"));
        QCOMPARE(window().CurrentFileName(), QString());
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
            fullDisk ? TFailingSaves::Kind::FullDisk : TFailingSaves::Kind::ReadOnlyFile;
        if (!fullDisk && geteuid() == 0)
            QSKIP("root writes read-only files; the full-disk row makes the same failure");
        const QString file = savedAndEdited("locked.kvp");
        window().Recent().Reset();
        const QByteArray before = ReadAll(file);
        {
            const TFailingSaves failing(kind, file);
            window().mniSaveClick();
        }
        QCOMPARE(lastText(), QStringLiteral("Cannot Save File."));
        QCOMPARE(f().dialogs.asked.last().caption, QStringLiteral("Tarvenor (KOVA)"));
        QCOMPARE(ReadAll(file), before);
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
        QVERIFY(WriteFile(newFolder + QStringLiteral("/stays.kvp"), "theirs"));
        if (blocked)
            QVERIFY(WriteFile(newFolder + QStringLiteral("/mine.kvp"), "theirs too"));
        const QString stays = writePlan("stays.kvp", QStringLiteral("Stays"));
        f().dialogs.files.enqueue(stays);
        window().mniOpenClick();
        window().mniNewClick();
        const QString mine = savedAndEdited("mine.kvp");
        const QByteArray staysBefore = ReadAll(stays);
        const QString movedMine = newFolder + QStringLiteral("/mine.kvp");

        MyPlansFolder = newFolder;
        window().FollowMovedPlans(MovePlansToNewFolder(oldFolder, newFolder, f().dialogs));

        const QString current = blocked ? mine : movedMine;
        QCOMPARE(window().CurrentFileName(), current);
        QCOMPARE(window().Recent().Items, QStringList({stays, current}));
        TRecent written(RecentFilePath());
        written.Load();
        QCOMPARE(written.Items, QStringList({stays, current}));
        QStringList shown;
        for (const QAction* action : f().find<QMenu>("mniReopen")->actions())
            shown << ShownText(action);
        QCOMPARE(shown, QStringList({current, stays}));

        f().dialogs.choosers.clear();
        window().mniSaveClick();
        QCOMPARE(f().dialogs.choosers.size(), 0);
        QVERIFY(ReadAll(current).contains("<KovaName>Edited</KovaName>"));
        QCOMPARE(QFile::exists(mine), blocked); // never made again in the old folder
        QCOMPARE(ReadAll(stays), staysBefore);
        QCOMPARE(ReadAll(newFolder + QStringLiteral("/stays.kvp")), QByteArray("theirs"));
        if (blocked)
            QCOMPARE(ReadAll(movedMine), QByteArray("theirs too"));
    }

    void saveAsListsTheFileOnlyAfterALaterSave()
    {
        editName(QStringLiteral("As"));
        const QString file = plansFile("as.kvp");
        f().dialogs.files.enqueue(file);
        window().mniSaveAsClick();
        QCOMPARE(window().CurrentFileName(), file);
        QVERIFY(QFile::exists(file));
        QVERIFY(!f().plan().Modified);
        QVERIFY(window().Recent().Items.isEmpty());
        window().mniSaveClick();
        QCOMPARE(window().Recent().Items, QStringList({file}));
    }

    void savedPlanIsWellFormedXmlAndReadsBack()
    {
        editName(QStringLiteral("Tom & Jerry <\"Q1\">"));
        f().plan().Steps[4] = QStringLiteral("line one\n\tline two é Ω");
        const QString file = plansFile("xml.kvp");
        f().dialogs.files.enqueue(file);
        window().mniSaveClick();
        QProcess xmllint;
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
        QVERIFY(QDir(TempFolder()).exists());
    }

    void cancelledCloseKeepsTheWindowAndEmptiesTheTempFolder()
    {
        editName(QStringLiteral("Mine"));
        writeTempFiles();
        window().InstallUpdateOnClose = true;
        f().dialogs.answers.enqueue(Answer::Cancel);
        f().find<QAction>("mniExit")->trigger();
        QVERIFY(window().isVisible());
        QVERIFY(tempIsEmpty());
        QCOMPARE(m_setupStarts, 0);
        QVERIFY(window().InstallUpdateOnClose);
    }

    void armedUpdateStartsOnlyWhenTheCloseGoesOn()
    {
        window().InstallUpdateOnClose = true;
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
        f().dialogs.answers.enqueue(Answer::Yes);
        bool closed = true;
        {
            const TFailingSaves failing(TFailingSaves::Kind::FullDisk, file);
            closed = window().close();
        }
        QVERIFY(!closed);
        QCOMPARE(lastText(), QStringLiteral("Cannot Save File."));
        QVERIFY(!tempIsEmpty());
    }

private:
    std::unique_ptr<TWindowFixture> m_fixture;
    int m_setupStarts = 0;
};

KOVA_TEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
