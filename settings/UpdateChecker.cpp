/*
 * Runs the update check as a chain of download callbacks: checkNow fetches the version file,
 * wbcUpdateFileDone compares the offered version with the program's FileVersion and may start the
 * setup download, and wbcUpdateSetupCopyDone verifies the setup program and asks to close.
 * m_checking covers the whole chain, from checkNow to finishCheck, and the wait cursor is set and
 * restored with it. The start-up timer enters the same chain through tmrUpdateCheckTimer, which
 * also marks the check to be recorded in the settings when it ends.
 */
#include "settings/UpdateChecker.h"

#include "app/Dialogs.h"
#include "app/Folders.h"
#include "app/KovaError.h"
#include "app/MakerInfo.h"
#include "settings/DownloadProgress.h"
#include "settings/SetupProgram.h"
#include "settings/SetupVerification.h"
#include "settings/UpdateFiles.h"
#include "settings/UpdateSchedule.h"
#include "settings/VersionInfo.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>

namespace {

const QString NewerVersionQuestion = QStringLiteral(
    "A newer version of KOVA is available.\n\nWould you like to download and install the "
    "newer\nversion of the KOVA software?");
const QString LatestVersionInstalled =
    QStringLiteral("The latest version of KOVA is currently installed.");
const QString CloseToInstallQuestion = QStringLiteral(
    "KOVA must be closed in order to install the latest software update.\n\nDo you want to "
    "close KOVA and install the latest update now?");
const QString NoConnection = QStringLiteral(
    "A connection could not be established with the Vantrel server.\n\nPlease check your "
    "Internet connection before attempting to check\nfor available KOVA updates again.");

// The caption of every message box this checker shows.
QString Caption()
{
    return QString::fromUtf8(MakerInfo::MessageCaption);
}

} // namespace

// The progress window is built on the setup downloader. Both downloaders report connection errors
// to one slot, and only the version downloader reports single finished files.
TUpdateChecker::TUpdateChecker(TDialogs& dialogs, QWidget* window, QObject* parent)
    : QObject(parent), m_dialogs(dialogs),
      m_progress(new TfrmDownloadProgress(m_setupDownload, window))
{
    // One shot: after ScheduleUpdateCheck arms it, the timer fires once, StartUpDelayMs (10 s)
    // later.
    m_timer.setSingleShot(true);
    m_timer.setInterval(StartUpDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &TUpdateChecker::tmrUpdateCheckTimer);

    connect(&m_versionDownload, &TDownloader::fileDone, this, &TUpdateChecker::wbcUpdateFileDone);
    connect(&m_versionDownload, &TDownloader::copyDone, this, &TUpdateChecker::wbcUpdateCopyDone);
    connect(&m_versionDownload, &TDownloader::connectError, this,
            &TUpdateChecker::wbcUpdateConnectError);
    connect(&m_setupDownload, &TDownloader::copyDone, this,
            &TUpdateChecker::wbcUpdateSetupCopyDone);
    connect(&m_setupDownload, &TDownloader::connectError, this,
            &TUpdateChecker::wbcUpdateConnectError);
}

TUpdateChecker::~TUpdateChecker()
{
    // The progress window shows the setup download, which goes with this object.
    delete m_progress;
    // m_progress is a QPointer, so it is null and the delete does nothing when the parent window
    // has already deleted the progress window. A check still running here has the wait cursor set,
    // and restoring it keeps the application's override-cursor stack balanced.
    if (m_checking)
        QGuiApplication::restoreOverrideCursor();
}

void TUpdateChecker::ScheduleUpdateCheck()
{
    const QDate today = QDate::currentDate();
    // When no check is due nothing is armed, and a check runs this session only if it is started
    // from the menu.
    if (IsUpdateCheckDue(ReadUpdateSchedule(today), today))
        m_timer.start();
}

void TUpdateChecker::tmrUpdateCheckTimer()
{
    m_timer.stop();
    // A check from the menu that is already running stands in for this one.
    m_recordWhenFinished = true;
    checkNow(false);
}

bool TUpdateChecker::checkNow(bool manual)
{
    // A second call while the chain runs changes nothing, so m_manualUpdateCheck and
    // m_versionAddress keep describing the running check.
    if (m_checking)
        return false;
    m_checking = true;
    // Paired with restoreOverrideCursor in finishCheck, or in the destructor when the check never
    // finishes.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_manualUpdateCheck = manual;
    m_versionAddress = UpdateAddress(UpdateFiles::VersionFile);
    m_versionDownload.clearItems();
    m_versionDownload.addItem(m_versionAddress, DownloadFolder());
    m_versionDownload.start();
    return true;
}

void TUpdateChecker::wbcUpdateFileDone(int index, bool saved)
{
    // Only a version file fetched by this check is read; one left by an earlier check could
    // tell of a version the server no longer offers.
    if (m_versionDownload.items().value(index).source != m_versionAddress || !saved ||
        !QFile::exists(VersionFilePath()))
        return;
    const QString ownVersion = ReadVersionInfo(TVersionType::vtFileVersion);
    const QString offered = ReadOfferedVersion(VersionFilePath(), ownVersion);
    if (IsNewerVersion(offered, ownVersion))
        offerNewerVersion(offered);
    else if (m_manualUpdateCheck)
        m_dialogs.tell(Caption(), LatestVersionInstalled, TDialogs::Icon::Information);
}

void TUpdateChecker::offerNewerVersion(const QString& version)
{
    // Answering No returns without ending the check. wbcUpdateCopyDone then ends it, because the
    // setup download is not running.
    if (m_dialogs.ask(Caption(), NewerVersionQuestion, TDialogs::Icon::Question,
                      TDialogs::Buttons::YesNo) != TDialogs::Answer::Yes)
        return;
    const QString setup = SetupProgramPath();
    // Old copies are removed first, so the existence test in wbcUpdateSetupCopyDone can only
    // succeed on a file that this download wrote.
    QFile::remove(setup);
    QFile::remove(SetupSignaturePath(setup));
    m_setupDownload.clearItems();
    m_setupDownload.addItem(UpdateAddress(UpdateFiles::SetupProgram), DownloadFolder());
    m_setupDownload.addItem(UpdateAddress(UpdateFiles::SetupSignature), DownloadFolder());
    m_progress->setItemText(QStringLiteral("Downloading KOVA ") + version);
    m_progress->showForRun();
    m_setupDownload.start();
}

// The version download has ended. If offerNewerVersion started the setup download, the check stays
// open and wbcUpdateSetupCopyDone ends it; otherwise it ends here.
void TUpdateChecker::wbcUpdateCopyDone()
{
    if (!m_setupDownload.isRunning())
        finishCheck();
}

void TUpdateChecker::wbcUpdateSetupCopyDone()
{
    const QString setup = SetupProgramPath();
    if (!QFile::exists(setup)) { // cancelled or failed
        finishCheck();
        return;
    }
    // A setup program that fails verification is rejected, and the check ends without asking to
    // install.
    if (!VerifySetupProgram(setup)) {
        RejectSetupProgram(setup, m_dialogs);
        finishCheck();
        return;
    }
    const bool install = m_dialogs.ask(Caption(), CloseToInstallQuestion, TDialogs::Icon::Question,
                                       TDialogs::Buttons::YesNo) == TDialogs::Answer::Yes;
    // Set before finishCheck, so a checkFinished listener already sees installOnClose() true.
    if (install)
        m_installOnClose = true;
    // The check ends, and an automatic check is recorded, before the close is requested.
    finishCheck();
    // Queued: the window may close, and delete this object, in answer.
    if (install)
        QMetaObject::invokeMethod(
            this, [this] { emit closeRequested(); }, Qt::QueuedConnection);
}

// Bound to both downloaders; an automatic check stays silent here.
void TUpdateChecker::wbcUpdateConnectError()
{
    if (m_manualUpdateCheck)
        m_dialogs.tell(Caption(), NoConnection, TDialogs::Icon::Warning);
}

void TUpdateChecker::finishCheck()
{
    // A second call after the check has ended restores no extra cursor and emits no second
    // checkFinished.
    if (!m_checking)
        return;
    m_checking = false;
    QGuiApplication::restoreOverrideCursor();
    if (m_recordWhenFinished)
        recordAutomaticCheck();
    emit checkFinished();
}

void TUpdateChecker::recordAutomaticCheck()
{
    // Cleared first, so each timer tick leads to at most one record. A settings file that cannot
    // be written is reported through the dialogs and does not leave the slot as an exception.
    m_recordWhenFinished = false;
    try {
        RecordAutomaticUpdateCheck(QDate::currentDate());
    } catch (const EKovaError& error) {
        m_dialogs.showError(error.message());
    }
}
