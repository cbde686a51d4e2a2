#pragma once

#include "settings/Downloader.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QWidget;
class TDialogs;
class TfrmDownloadProgress;

// The update checker the main window owns: it asks the update server for the newest version,
// offers a newer one, downloads its setup program with a progress window, verifies it and, when
// the user agrees, asks the window to close so that the setup starts at the close
// (StartVerifiedSetupProgram). A check runs asynchronously; the window stays usable meanwhile and
// the hourglass shows until the check has ended. Only one check runs at a time.
class TUpdateChecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int StartUpDelayMs = 10000;

    // window is the parent of the progress window; it may be null.
    TUpdateChecker(TDialogs& dialogs, QWidget* window, QObject* parent = nullptr);
    ~TUpdateChecker() override;

    // At the first activation: arms the one automatic check when the settings call for it.
    void ScheduleUpdateCheck();
    bool isTimerArmed() const { return m_timer.isActive(); }

    // Starts a check. A manual check (from the Help menu) also reports that the newest version
    // is installed and connection failures; an automatic one is silent unless it finds a newer
    // version. Returns false, doing nothing, while a check is running.
    bool checkNow(bool manual);
    bool isChecking() const { return m_checking; }

    // The user agreed to close and install; never cleared during the run.
    bool installOnClose() const { return m_installOnClose; }

public Q_SLOTS:
    // The tick of the start-up timer: one automatic check, recorded in the settings when it ends.
    void tmrUpdateCheckTimer();

Q_SIGNALS:
    // The user agreed to install now: the main window closes through its normal close. Emitted
    // from the event loop after the check has ended.
    void closeRequested();
    // A check has ended, with every question and download it led to.
    void checkFinished();

private:
    void wbcUpdateFileDone(int index, bool saved);
    void wbcUpdateCopyDone();
    void wbcUpdateSetupCopyDone();
    void wbcUpdateConnectError();
    void offerNewerVersion(const QString& version);
    void finishCheck();
    void recordAutomaticCheck();

    TDialogs& m_dialogs;
    QTimer m_timer;                // tmrUpdateCheck
    TDownloader m_versionDownload; // wbcUpdate
    TDownloader m_setupDownload;   // wbcUpdateSetup
    QPointer<TfrmDownloadProgress> m_progress;
    QUrl m_versionAddress;
    bool m_manualUpdateCheck = false;
    bool m_installOnClose = false;
    bool m_checking = false;
    bool m_recordWhenFinished = false;
};
