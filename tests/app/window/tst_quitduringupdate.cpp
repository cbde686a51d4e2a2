#include "app/ProgramCommands.h"
#include "app/common/Folders.h"
#include "app/window/MainWindow.h"
#include "settings/SettingsFile.h"
#include "settings/update/SetupVerification.h"
#include "settings/update/UpdateChecker.h"
#include "settings/update/UpdateFiles.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestSigner.h"

#include <QAction>
#include <QDialog>

namespace {

const QString NewerQuestion = QStringLiteral(
    "A newer version of KOVA is available.\n\nWould you like to download and install the "
    "newer\nversion of the KOVA software?");

QStringList DownloadedFiles()
{
    return QDir(DownloadFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Quitting while an update downloads, with the program's window and update checker wired as the
// program wires them and closed as the user closes it.
class TestQuitDuringUpdate : public QObject
{
    Q_OBJECT

    TTestSigner m_signer;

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
        dialogs.answers.enqueue(TDialogs::Answer::Yes); // to the download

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

KOVA_TEST_MAIN(TestQuitDuringUpdate)
#include "tst_quitduringupdate.moc"
