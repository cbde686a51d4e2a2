/*
 * Drives one update check as a chain of downloads. The phase set by startDownload tells
 * downloadFinished which handler runs when the downloader's copy ends. Each handler either starts
 * the next phase or ends the check through finishCheck. The version file comes first; if it offers
 * a newer version and the user agrees, the manifest and signature are fetched and verified. Then
 * the setup program is fetched, capped at the signed size, and verified again. m_result keeps the
 * first failed item of the current phase, ask and tell drop busy while the user reads, and every
 * ending passes through finishCheck.
 */
#include "settings/update/UpdateChecker.h"

#include "common/Captions.h"
#include "common/Dialogs.h"
#include "common/Folders.h"
#include "common/KovaError.h"
#include "settings/VersionInfo.h"
#include "settings/update/SetupProgram.h"
#include "settings/update/SetupVerification.h"
#include "settings/update/UpdateFiles.h"
#include "settings/update/UpdateMessages.h"
#include "settings/update/UpdateSchedule.h"

#include <QDate>

namespace Messages = UpdateMessages;

namespace {

QString OwnVersion()
{
    return ReadVersionInfo(TVersionType::vtFileVersion);
}

bool Exceeds(qint64 bytes, qint64 limit)
{
    return limit > 0 && bytes > limit;
}

} // namespace

TUpdateChecker::TUpdateChecker(TDialogs& dialogs, const TUpdateLimits& limits, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_limits(limits)
{
    // Single-shot, so the start-up delay yields one automatic check rather than a repeating one.
    m_timer.setSingleShot(true);
    m_timer.setInterval(StartUpDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &TUpdateChecker::tmrUpdateCheckTimer);

    connect(&m_download, &TDownloader::fileDone, this, &TUpdateChecker::downloadFileDone);
    connect(&m_download, &TDownloader::copyDone, this, &TUpdateChecker::downloadFinished);
    // Opens the progress display with the file's name before any bytes arrive; version-file
    // downloads show nothing because isSetupDownload is false then.
    connect(&m_download, &TDownloader::itemStarted, this, [this](int index) {
        if (isSetupDownload()) {
            const QString target = TDownloader::targetPath(m_download.items().value(index));
            emit setupDownloadProgress(MeasureProgress(target.section(u'/', -1), 0, -1, 0, 0));
        }
    });
    connect(&m_download, &TDownloader::progressChanged, this,
            [this](const TDownloadProgress& progress) {
                if (isSetupDownload())
                    emit setupDownloadProgress(progress);
            });
}

TUpdateChecker::~TUpdateChecker()
{
    // Clears busy so that a true emitted earlier is matched by a false even when the checker goes
    // away in the middle of a check.
    setBusy(false);
}

void TUpdateChecker::ScheduleUpdateCheck()
{
    const QDate today = QDate::currentDate();
    if (IsUpdateCheckDue(ReadUpdateSchedule(), today))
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
    if (isChecking()) {
        if (manual) {
            // The running check takes over the manual flag, so its ending is reported to the user
            // who just asked.
            m_manualUpdateCheck = true;
            tell(Messages::CheckAlreadyRunning(), TDialogs::TIcon::Information);
        }
        return false;
    }
    m_manualUpdateCheck = manual;
    // Cleared so that a version from an earlier check cannot serve as this check's announced
    // version.
    m_offeredVersion.clear();
    setBusy(true);
    startDownload(TPhase::VersionFile, {UpdateFiles::VersionFile}, m_limits.versionFile);
    return true;
}

void TUpdateChecker::cancel()
{
    if (!isChecking())
        return;
    // Read before the phase is reset, because isSetupDownload looks only at the phase.
    const bool setupDownload = isSetupDownload();
    m_phase = TPhase::Idle; // the cancelled run's end finds nothing left to do
    m_download.cancel();
    if (setupDownload) {
        // The partial files of a cancelled setup download are deleted.
        TSetupFiles::inDownloadFolder().remove();
        emit setupDownloadEnded();
    }
    finishCheck();
}

bool TUpdateChecker::isSetupDownload() const
{
    return m_phase == TPhase::Manifest || m_phase == TPhase::SetupProgram;
}

void TUpdateChecker::startDownload(TPhase phase, std::initializer_list<const char*> serverPaths,
                                   const TDownloadLimits& limits)
{
    m_phase = phase;
    // Each phase starts with a clean result, so only this phase's items decide how it ended.
    m_result = TDownloadResult::Saved;
    m_failedStatus = 0;
    m_download.clearItems();
    for (const char* path : serverPaths)
        m_download.addItem(UpdateAddress(path), DownloadFolder(), limits);
    m_download.start();
}

void TUpdateChecker::downloadFileDone(int, TDownloadResult result)
{
    // Only the first failing item is kept. If the manifest saves but its signature gets a 404,
    // m_result becomes ServerError with status 404, and a later failure in the same phase does not
    // overwrite it.
    if (m_result == TDownloadResult::Saved && result != TDownloadResult::Saved) {
        m_result = result;
        m_failedStatus = m_download.lastHttpStatus();
    }
}

void TUpdateChecker::downloadFinished()
{
    switch (m_phase) {
    // A copy that ends after cancel or finishCheck finds Idle and is ignored.
    case TPhase::Idle:
        return;
    case TPhase::VersionFile:
        versionFileDone();
        return;
    case TPhase::Manifest:
        manifestDone();
        return;
    case TPhase::SetupProgram:
        setupProgramDone();
        return;
    }
}

void TUpdateChecker::versionFileDone()
{
    // Only a version file fetched by this check is read; one left by an earlier check could
    // tell of a version the server no longer offers.
    if (m_result != TDownloadResult::Saved) {
        if (m_manualUpdateCheck)
            tell(Messages::DownloadFailed(m_result, Messages::TPart::UpdateInformation,
                                          m_failedStatus),
                 TDialogs::TIcon::Warning);
        finishCheck();
        return;
    }
    const QString offered = ReadOfferedVersion(VersionFilePath());
    // IsVersionText is tested first, so an empty or malformed version never reaches the
    // comparison.
    if (IsVersionText(offered) && IsNewerVersion(offered, OwnVersion())) {
        offerNewerVersion(offered);
        return;
    }
    // Reached when the version is readable but not newer, or is unreadable; an automatic check
    // ends silently in both cases.
    if (m_manualUpdateCheck && IsVersionText(offered))
        tell(Messages::LatestVersionInstalled(), TDialogs::TIcon::Information);
    else if (m_manualUpdateCheck)
        tell(Messages::UnreadableVersionFile(), TDialogs::TIcon::Warning);
    finishCheck();
}

void TUpdateChecker::offerNewerVersion(const QString& version)
{
    if (!ask(Messages::NewerVersionQuestion())) {
        finishCheck();
        return;
    }
    // Leftover files from an earlier download are deleted first, so verification only ever sees
    // files that this download wrote.
    TSetupFiles::inDownloadFolder().remove();
    m_offeredVersion = version;
    // The manifest comes first: an update that is not the announced, newer version is refused
    // before its setup program is fetched.
    startDownload(TPhase::Manifest, {UpdateFiles::SetupManifest, UpdateFiles::ManifestSignature},
                  m_limits.manifest);
    emit setupDownloadStarted(QStringLiteral("Downloading KOVA ") + version);
}

void TUpdateChecker::manifestDone()
{
    const TSetupFiles files = TSetupFiles::inDownloadFolder();
    if (m_result != TDownloadResult::Saved) {
        endSetupDownload(files);
        return;
    }
    // m_offeredVersion is passed as the announced version, so a manifest signed for any other
    // version is refused even when that version is newer.
    if (VerifyManifest(files, OwnVersion(), m_offeredVersion) != TSetupVerdict::Accepted) {
        rejectSetupDownload(files);
        return;
    }
    const qint64 size = ReadSignedManifest(files)->size;
    // A signed size over the configured cap ends the download as TooLarge before any program byte
    // is fetched, for example 300 MB signed against the standard 200 MB cap. A cap of zero or less
    // means no cap.
    if (Exceeds(size, m_limits.setupProgram.largestSize)) {
        m_result = TDownloadResult::TooLarge;
        endSetupDownload(files);
        return;
    }
    TDownloadLimits limits = m_limits.setupProgram;
    limits.largestSize = size; // not a byte more than the maker signed for
    startDownload(TPhase::SetupProgram, {UpdateFiles::SetupProgram}, limits);
}

void TUpdateChecker::setupProgramDone()
{
    const TSetupFiles files = TSetupFiles::inDownloadFolder();
    if (m_result != TDownloadResult::Saved) {
        endSetupDownload(files);
        return;
    }
    // Verified again in full, including the hash of the downloaded program; any refusal goes to
    // rejectSetupDownload.
    if (VerifySetupProgram(files, OwnVersion(), m_offeredVersion) != TSetupVerdict::Accepted) {
        rejectSetupDownload(files);
        return;
    }
    // The progress display is closed before the install question appears.
    emit setupDownloadEnded();
    const bool install = ask(Messages::CloseToInstallQuestion());
    // Set before finishCheck, so installOnClose is already true when checkFinished is emitted.
    if (install)
        m_installOnClose = true;
    finishCheck();
    // Queued: the window may close, and delete this object, in answer.
    if (install)
        QMetaObject::invokeMethod(
            this, [this] { emit closeRequested(); }, Qt::QueuedConnection);
}

void TUpdateChecker::endSetupDownload(const TSetupFiles& files)
{
    // The user asked for this download, so its failure is reported whoever started the check.
    files.remove();
    emit setupDownloadEnded();
    // m_result names the failure; for a signed size over the cap it is the TooLarge set in
    // manifestDone.
    tell(Messages::DownloadFailed(m_result, Messages::TPart::SoftwareUpdate, m_failedStatus),
         TDialogs::TIcon::Warning);
    finishCheck();
}

void TUpdateChecker::rejectSetupDownload(const TSetupFiles& files)
{
    emit setupDownloadEnded();
    // Busy is cleared before RejectSetupProgram, which is handed the dialogs, so the hourglass is
    // not shown while it deals with the user.
    setBusy(false);
    RejectSetupProgram(files, m_dialogs);
    finishCheck();
}

bool TUpdateChecker::ask(const QString& question)
{
    // Busy is restored only if it was set and the check is still running, so a check ended during
    // the question (by cancel, for example) stays not busy.
    const bool waiting = m_busy;
    setBusy(false); // the user's turn: the checker waits on them
    const bool yes = m_dialogs.ask(MessageCaption(), question, TDialogs::TIcon::Question,
                                   TDialogs::TButtons::YesNo) == TDialogs::TAnswer::Yes;
    setBusy(waiting && isChecking());
    return yes;
}

void TUpdateChecker::tell(const QString& text, TDialogs::TIcon icon)
{
    const bool waiting = m_busy;
    setBusy(false);
    m_dialogs.tell(MessageCaption(), text, icon);
    setBusy(waiting && isChecking());
}

void TUpdateChecker::finishCheck()
{
    m_phase = TPhase::Idle;
    setBusy(false);
    // Records both the automatic check and a manual check that was already running when the timer
    // fired.
    if (m_recordWhenFinished)
        recordAutomaticCheck();
    emit checkFinished();
}

void TUpdateChecker::recordAutomaticCheck()
{
    // Cleared before writing, so a failed write is reported once and not retried at the next
    // ending.
    m_recordWhenFinished = false;
    try {
        RecordAutomaticUpdateCheck(QDate::currentDate());
    } catch (const EKovaError& error) {
        m_dialogs.showError(error.message());
    }
}

void TUpdateChecker::setBusy(bool busy)
{
    // Repeated values emit nothing, so listeners see busy strictly alternate between true and
    // false.
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}
