#include "app/ProgramCommands.h"
#include "app/window/Main.h"
#include "common/Folders.h"
#include "plan/PlanSession.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/update/UpdateChecker.h"
#include "settings/update/UpdateFiles.h"
#include "tests/support/SamplePlans.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestMakerKey.h"
#include "tests/support/TestSigner.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

using TAnswer = TDialogs::TAnswer;
using TCommandField = TMainCommands::TWindowCommand TMainCommands::*;

const QString NewerQuestion = QStringLiteral(
    "A newer version of KOVA is available.\n\nWould you like to download and install the "
    "newer\nversion of the KOVA software?");
const QString SavePrompt =
    QStringLiteral("Would you like to save changes to the current marketing plan?");

QStringList DownloadedFiles()
{
    return QDir(DownloadFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(TCommandField)

// The program's window with its commands and its update checker wired as the program wires them,
// used and closed as the user does.
class TestProgramWiring : public QObject
{
    Q_OBJECT

    TTestSigner m_signer;

    QString marker() const { return GetUserDataFolder() + "/setup-started"; }

    // An update server offering a signed setup program that leaves a marker file when it runs.
    void serveUpdate(TTestHttpServer& server)
    {
        const QByteArray program = "#!/bin/sh\necho started > '" + marker().toUtf8() + "'\n";
        const TSignedRelease release = m_signer.signRelease(program, "1.3.0.0");
        server.serve(UpdateFiles::VersionFile, "[KOVA]\r\nCurrentVersion=1.3.0.0\r\n");
        server.serve(UpdateFiles::SetupManifest, release.manifest);
        server.serve(UpdateFiles::ManifestSignature, release.signature);
        server.serve(UpdateFiles::SetupProgram, program);
        TSettingsFile().writeString("Update", "Server", server.baseUrl());
        TSettingsFile().writeString("Update", "UpdateOn", "0"); // no automatic check meanwhile
    }

    // An update server whose setup program sends its first bytes and then nothing more.
    void serveSlowUpdate(TTestHttpServer& server)
    {
        const QByteArray program(1024 * 1024, 'x');
        const TSignedRelease release = m_signer.signRelease(program, "1.3.0.0");
        server.serve(UpdateFiles::VersionFile, "[KOVA]\r\nCurrentVersion=1.3.0.0\r\n");
        server.serve(UpdateFiles::SetupManifest, release.manifest);
        server.serve(UpdateFiles::ManifestSignature, release.signature);
        server.serve(UpdateFiles::SetupProgram, StalledResponse(program, 4096));
        TSettingsFile().writeString("Update", "Server", server.baseUrl());
        TSettingsFile().writeString("Update", "UpdateOn", "0"); // no automatic check meanwhile
    }

private slots:
    void initTestCase()
    {
        CreateWorkingFolders();
        OverrideSetupPublicKey(m_signer.publicKey());
    }

    void everyCommandOfTheWindowIsCarriedOut_data()
    {
        QTest::addColumn<TCommandField>("command");
        QTest::newRow("Export") << &TMainCommands::exportPlan;
        QTest::newRow("Print") << &TMainCommands::printPlan;
        QTest::newRow("Print Preview") << &TMainCommands::printPreview;
        QTest::newRow("Preferences") << &TMainCommands::preferences;
        QTest::newRow("User Manual") << &TMainCommands::userManual;
        QTest::newRow("Help Contents") << &TMainCommands::helpContents;
        QTest::newRow("Technical Support") << &TMainCommands::technicalSupport;
        QTest::newRow("Download PDF reader") << &TMainCommands::downloadAcrobatReader;
        QTest::newRow("Check for Updates") << &TMainCommands::checkForUpdates;
        QTest::newRow("Visit web site") << &TMainCommands::visitWebSite;
        QTest::newRow("About") << &TMainCommands::about;
        QTest::newRow("update check at the start") << &TMainCommands::scheduleUpdateCheck;
        QTest::newRow("setup program on close") << &TMainCommands::startSetupProgram;
    }

    void everyCommandOfTheWindowIsCarriedOut()
    {
        QFETCH(TCommandField, command);
        TScriptedDialogs dialogs;
        TUpdateChecker updateChecker(dialogs);
        const TMainCommands commands = ProgramCommands(updateChecker);
        QVERIFY(bool(commands.*command));
        QVERIFY(bool(commands.showHelpTopic));
    }

    // File > Export never writes the document over the open plan's own file, whatever path or
    // link names it; a symbolic link to another file is written through, as before.
    void exportOverTheOpenPlanIsRefused_data()
    {
        QTest::addColumn<QString>("output"); // beside the plan
        QTest::addColumn<bool>("refused");
        QTest::newRow("fault mended: the same path") << "plan.kvp" << true;
        QTest::newRow("fault mended: a \"./\" path") << "./plan.kvp" << true;
        QTest::newRow("fault mended: a symbolic link to the plan") << "link.rtf" << true;
        QTest::newRow("fault mended: a hard link to the plan") << "hard.rtf" << true;
        QTest::newRow("a symbolic link to another file") << "elsewhere.rtf" << false;
    }

    void exportOverTheOpenPlanIsRefused()
    {
        QFETCH(QString, output);
        QFETCH(bool, refused);
        TSettingsFile().writeString("Update", "UpdateOn", "0");
        QTemporaryDir folder;
        const QString plan = folder.filePath(QStringLiteral("plan.kvp"));
        const QString other = folder.filePath(QStringLiteral("other.rtf"));
        SamplePlanOfWords(3).SaveToFile(plan);
        QVERIFY(WriteAll(other, "old content"));
        QVERIFY(QFile::link(plan, folder.filePath(QStringLiteral("link.rtf"))));
        QVERIFY(QFile::link(other, folder.filePath(QStringLiteral("elsewhere.rtf"))));
        QVERIFY(link(QFile::encodeName(plan).constData(),
                     QFile::encodeName(folder.filePath(QStringLiteral("hard.rtf"))).constData()) ==
                0);
        const QByteArray before = ReadAllOrMarker(plan);
        TScriptedDialogs dialogs;
        TUpdateChecker updateChecker(dialogs);
        TfrmMain window(dialogs, ProgramCommands(updateChecker));
        window.openAfterStart(plan);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.CurrentFileName(), plan);

        const QString chosen = folder.path() + u'/' + output;
        dialogs.files.enqueue(chosen);
        dialogs.picks << QStringLiteral("Close"); // to where the document went
        window.findChild<QAction*>("mniExport")->trigger();

        QCOMPARE(ReadAllOrMarker(plan), before);
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("link.rtf"))).isSymLink());
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("elsewhere.rtf"))).isSymLink());
        if (refused) {
            QCOMPARE(dialogs.texts(),
                     QStringList{QStringLiteral("The marketing plan document cannot be written "
                                                "over the plan it is made from:\n%1\n\nPlease "
                                                "choose another file name.")
                                     .arg(chosen)});
            QCOMPARE(dialogs.asked[0].caption, QStringLiteral("KOVA (Tarvenor)"));
            QCOMPARE(dialogs.asked[0].icon, TDialogs::TIcon::Error);
            QCOMPARE(ReadAllOrMarker(other), QByteArray("old content"));
        } else {
            QCOMPARE(
                dialogs.texts(),
                QStringList{QStringLiteral("Your marketing plan was saved as:\n\n    ") + chosen});
            QVERIFY(ReadAllOrMarker(other).startsWith("{\\rtf1"));
        }
        QCOMPARE(dialogs.picks.size(), refused ? 1 : 0);
        QVERIFY(window.close());
    }

    // File > Save as PDF... stands after Export; the first PDF of a run goes to the plans folder
    // proposed, the next to the folder where the last one went.
    void saveAsPdfStartsWhereTheLastPdfWent()
    {
        TSettingsFile().writeString("Update", "UpdateOn", "0");
        TScriptedDialogs dialogs;
        TUpdateChecker updateChecker(dialogs);
        TfrmMain window(dialogs, ProgramCommands(updateChecker));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<QAction*> file = window.findChild<QMenu*>("mnuFile")->actions();
        const auto position = [&file](const char* name) {
            for (qsizetype i = 0; i < file.size(); ++i) {
                if (file[i]->objectName() == QLatin1String(name))
                    return i;
            }
            return qsizetype(-1);
        };
        QCOMPARE(position("mniSaveAsPdf"), position("mniExport") + 1);
        QCOMPARE(file[position("mniSaveAsPdf")]->text(), QStringLiteral("Save as P&DF..."));
        QVERIFY(file[position("mniSaveAsPdf")]->shortcut().isEmpty());

        QTemporaryDir elsewhere;
        const QString first = elsewhere.filePath(QStringLiteral("first.pdf"));
        dialogs.answers << TAnswer::Yes << TAnswer::Yes; // make it although steps are empty
        dialogs.files << first << QString();
        dialogs.picks << QStringLiteral("Close");
        window.findChild<QAction*>("mniSaveAsPdf")->trigger();
        window.findChild<QAction*>("mniSaveAsPdf")->trigger();

        QCOMPARE(dialogs.choosers.size(), 2);
        QCOMPARE(dialogs.choosers[0].request.initialFolder, PlansFolderForDialogs());
        QCOMPARE(dialogs.choosers[1].request.initialFolder, elsewhere.path());
        QVERIFY(ReadAllOrMarker(first).startsWith("%PDF-"));
        QVERIFY(dialogs.texts().contains(
            QStringLiteral("Your marketing plan was saved as:\n\n    ") + first));
        QCOMPARE(dialogs.unexpected, 0);
        QVERIFY(window.close());
    }

    // The user agrees to install, cancels the save prompt of the close that the checker asked
    // for, and closes later: the verified setup program starts then, and only then.
    void cancelledCloseThenLaterCloseStartsSetup()
    {
        QFile::remove(marker());
        TTestHttpServer server;
        serveUpdate(server);
        TScriptedDialogs dialogs;
        // To the download, to closing now, and Cancel to the save prompt of that close.
        dialogs.answers << TAnswer::Yes << TAnswer::Yes << TAnswer::Cancel;
        TUpdateChecker updateChecker(dialogs);
        TfrmMain window(dialogs, ProgramCommands(updateChecker));
        ConnectUpdateChecker(updateChecker, window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QLineEdit*>("EditKovaName")->setText(QStringLiteral("Unsaved"));

        window.findChild<QAction*>("mniCheckForUpdates")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.asked.size(), 3, 10000);

        QCOMPARE(dialogs.asked[2].text, SavePrompt);
        QVERIFY(window.isVisible());
        QVERIFY(updateChecker.installOnClose());
        QVERIFY(window.InstallUpdateOnClose);
        QVERIFY(!QFile::exists(marker()));

        dialogs.answers << TAnswer::No;
        QVERIFY(window.close());
        // The setup program makes its marker before it writes to it: wait for the words.
        QTRY_COMPARE_WITH_TIMEOUT(ReadAllOrMarker(marker()), "started\n", 10000);
        QCOMPARE(dialogs.asked.size(), 4);
        QCOMPARE(dialogs.unexpected, 0);
    }

    // The progress window belongs to the main window: it stays above that window, but is not kept
    // above anything, so the main window's message boxes, such as the save prompt of File > Exit,
    // come above it. An answer that ends the program ends the download; Cancel leaves both
    // running, and the progress window's own Cancel still stops the download.
    void exitDuringTheSetupDownload_data()
    {
        QTest::addColumn<TAnswer>("answer"); // to the save prompt
        QTest::newRow("nominal: No ends the program and the download") << TAnswer::No;
        QTest::newRow("nominal: Yes saves, then ends the program and the download") << TAnswer::Yes;
        QTest::newRow("nominal: Cancel keeps both") << TAnswer::Cancel;
    }

    void exitDuringTheSetupDownload()
    {
        QFETCH(TAnswer, answer);
        QDir(DownloadFolder()).removeRecursively();
        CreateWorkingFolders();
        TTestHttpServer server;
        serveSlowUpdate(server);
        TScriptedDialogs dialogs;
        dialogs.answers << TAnswer::Yes << answer; // to the download, and to the save prompt
        dialogs.files << DefaultPlansFolder() + QStringLiteral("/Unsaved.kvp");
        TUpdateChecker updateChecker(dialogs);
        TfrmMain window(dialogs, ProgramCommands(updateChecker));
        ConnectUpdateChecker(updateChecker, window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QLineEdit*>("EditKovaName")->setText(QStringLiteral("Unsaved"));

        window.findChild<QAction*>("mniCheckForUpdates")->trigger();
        auto* progress = window.findChild<QDialog*>("frmDownloadProgress");
        QVERIFY(progress);
        QTRY_VERIFY(progress->isVisible());
        QCOMPARE(progress->parentWidget(), &window);
        QCOMPARE(progress->windowType(), Qt::Tool);
        QVERIFY(!progress->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!progress->isModal());
        QCOMPARE(progress->windowHandle()->transientParent(), window.windowHandle());

        window.findChild<QAction*>("mniExit")->trigger();
        QCOMPARE(dialogs.texts(), (QStringList{NewerQuestion, SavePrompt}));
        const bool ended = answer != TAnswer::Cancel;
        QCOMPARE(window.isVisible(), !ended);
        QCOMPARE(progress->isVisible(), !ended);
        QCOMPARE(updateChecker.isChecking(), !ended);
        if (!ended) {
            progress->findChild<QPushButton*>("btnCancel")->click();
            QVERIFY(!progress->isVisible());
            QVERIFY(!updateChecker.isChecking());
        }
        // Either way the download stopped, leaving no partial file, and nothing more was asked.
        QCOMPARE(DownloadedFiles(), QStringList{"zok_version.txt"});
        QCOMPARE(dialogs.asked.size(), 2);
        QCOMPARE(dialogs.unexpected, 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void ctrlQDuringDownloadEndsTheProgram_data()
    {
        QTest::addColumn<bool>("setupDownload"); // false: the version file is still coming
        QTest::newRow("nominal: during the setup download") << true;
        QTest::newRow("nominal: during the version file's download") << false;
    }

    void ctrlQDuringDownloadEndsTheProgram()
    {
        QFETCH(bool, setupDownload);
        QDir(DownloadFolder()).removeRecursively();
        CreateWorkingFolders();
        TTestHttpServer server;
        serveSlowUpdate(server);
        if (!setupDownload)
            server.serve(UpdateFiles::VersionFile,
                         StalledResponse("[KOVA]\r\nCurrentVersion=1.3.0.0\r\n", 8));
        TScriptedDialogs dialogs;
        dialogs.answers.enqueue(TDialogs::TAnswer::Yes); // to the download

        TUpdateChecker updateChecker(dialogs);
        TfrmMain window(dialogs, ProgramCommands(updateChecker));
        ConnectUpdateChecker(updateChecker, window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        window.findChild<QAction*>("mniCheckForUpdates")->trigger();
        QDialog* progress = window.findChild<QDialog*>("frmDownloadProgress");
        QVERIFY(progress);
        if (setupDownload) {
            QTRY_VERIFY(progress->isVisible());
            QCOMPARE(progress->windowTitle(), "Downloading KOVA 1.3.0.0 ...");
            QTRY_COMPARE(server.bodyBytesSent.value(UpdateFiles::SetupProgram), 1024 * 1024);
        } else {
            QTRY_COMPARE(server.requestedPaths(), QStringList{UpdateFiles::VersionFile});
        }
        QVERIFY(updateChecker.isChecking());
        // The user is back in the main window (the test platform activates every window shown).
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Ctrl+Q while the download runs; the program's event loop must then end by itself, as
        // it does when its last window has closed. The exit with 1 only keeps a failure from
        // hanging the test.
        QTimer::singleShot(0, &window, [&window] {
            QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        });
        QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(!window.isVisible());
        QVERIFY(!progress->isVisible());
        QVERIFY(!updateChecker.isChecking());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // The download stopped: no partial file and no file of the update is left, and nothing
        // more is asked or told.
        QCOMPARE(DownloadedFiles(), setupDownload ? QStringList{"zok_version.txt"} : QStringList());
        QCOMPARE(dialogs.texts(), setupDownload ? QStringList{NewerQuestion} : QStringList());
    }
};

KOVA_TEST_MAIN(TestProgramWiring)
#include "tst_programwiring.moc"
