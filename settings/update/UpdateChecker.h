#pragma once

#include "common/Dialogs.h"
#include "settings/update/Downloader.h"
#include "settings/update/UpdateLimits.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <initializer_list>

struct TSetupFiles;

// The update checker the main window owns: it asks the update server for the newest version,
// offers a newer one, fetches the manifest the maker signed for it and then its setup program,
// verifies both and, when the user agrees, asks the window to close so that the setup starts at
// the close (StartVerifiedSetupProgram). A check runs asynchronously; the window stays usable
// meanwhile, and the checker is busy (busyChanged, which the window shows as the hourglass) until
// the check has ended, except while the user is asked.
// Only one check runs at a time. The checker builds no window: a progress window follows the
// setup download through the signals below.
//
// A check from the menu (manual) reports every way it can end; an automatic one is silent unless
// it finds a newer version. Once the user has agreed to a download, every ending of that
// download is reported, whoever started the check.
class TUpdateChecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int StartUpDelayMs = 10000;

    explicit TUpdateChecker(TDialogs& dialogs,
                            const TUpdateLimits& limits = TUpdateLimits::Standard(),
                            QObject* parent = nullptr);
    ~TUpdateChecker() override;

    // At the first activation: arms the one automatic check when the settings call for it.
    void ScheduleUpdateCheck();
    bool isTimerArmed() const { return m_timer.isActive(); }

    // Starts a check. While one runs, a manual request tells the user so, and the running check
    // then reports its result as a manual one would; returns false in that case.
    bool checkNow(bool manual);
    bool isChecking() const { return m_phase != TPhase::Idle; }

    // Ends a running check at once, for the user's Cancel or the program's close: its download
    // stops, leaving no partial file, and nothing more is asked or told.
    void cancel();

    // The user agreed to close and install; never cleared during the run.
    bool installOnClose() const { return m_installOnClose; }

public Q_SLOTS:
    // The tick of the start-up timer: one automatic check, recorded in the settings when it ends.
    void tmrUpdateCheckTimer();

Q_SIGNALS:
    // The setup download begins; itemText names it ("Downloading KOVA 1.3.0.0").
    void setupDownloadStarted(const QString& itemText);
    void setupDownloadProgress(const TDownloadProgress& progress);
    // The setup download has ended, however.
    void setupDownloadEnded();
    // The user agreed to install now: the main window closes through its normal close. Emitted
    // from the event loop after the check has ended.
    void closeRequested();
    // A check has ended, with every question and download it led to.
    void checkFinished();
    // A check began, the user was asked or answered, or the check ended: true while it runs and
    // nobody is asked, each true followed by one false (also when the checker goes).
    void busyChanged(bool busy);

private:
    enum class TPhase
    {
        Idle,
        VersionFile,
        Manifest,
        SetupProgram
    };

    bool isSetupDownload() const;
    void startDownload(TPhase phase, std::initializer_list<const char*> serverPaths,
                       const TDownloadLimits& limits);
    void downloadFileDone(int index, TDownloadResult result);
    void downloadFinished();
    void versionFileDone();
    void offerNewerVersion(const QString& version);
    void manifestDone();
    void setupProgramDone();
    // The setup download failed (m_result says how): its files go and the user is told.
    void endSetupDownload(const TSetupFiles& files);
    // The update failed its verification: its files go and the user is told.
    void rejectSetupDownload(const TSetupFiles& files);
    // A question or message, not busy while the user reads it.
    bool ask(const QString& question);
    void tell(const QString& text, TDialogs::TIcon icon);
    void finishCheck();
    void recordAutomaticCheck();
    void setBusy(bool busy);

    TDialogs& m_dialogs;
    const TUpdateLimits m_limits;
    QTimer m_timer; // tmrUpdateCheck
    TDownloader m_download;
    TPhase m_phase = TPhase::Idle;
    // How the first item of the running download that did not save its file ended.
    TDownloadResult m_result = TDownloadResult::Saved;
    int m_failedStatus = 0;
    QString m_offeredVersion;
    bool m_manualUpdateCheck = false;
    bool m_installOnClose = false;
    bool m_recordWhenFinished = false;
    bool m_busy = false;
};
