#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QProgressBar;
class TUpdateChecker;
struct TDownloadProgress;

// "1.2 MB of 4.0 MB"; the bytes done alone while the total is unknown.
QString BytesDoneText(qint64 bytesDone, qint64 bytesTotal);
// "120.5 KB/s"; empty before anything has arrived.
QString TransferRateText(double bytesPerSecond);
// "0:35", "12:05", "1:02:03"; empty while it cannot be estimated.
QString TimeLeftText(qint64 seconds);
// The rate and the time left of a download as the window shows them: once no bytes have come for
// a while, "0 bytes/s" and "stalled".
QString TransferRateText(const TDownloadProgress& progress);
QString TimeLeftText(const TDownloadProgress& progress);

// The progress window of the update checker's setup download: the download in the title
// ("Downloading KOVA 1.3.0.0 ..."), the file being fetched, the bytes done of the total, the
// transfer rate, the time left, a moving picture and a progress bar. It shows itself when the
// download starts and hides when it ends. It is a tool window of its parent (the main window):
// it stays above that window without blocking it, but is not kept above any other, so that the
// main window's message boxes come above it. Cancel, or closing the window, cancels the download.
class TfrmDownloadProgress : public QDialog
{
    Q_OBJECT

public:
    TfrmDownloadProgress(TUpdateChecker& checker, QWidget* parent);

    void reject() override;

private:
    void start(const QString& itemText);
    void showProgress(const TDownloadProgress& progress);
    void finish();

    TUpdateChecker& m_checker;
    QLabel* m_picture;
    QMovie* m_movie;
    QLabel* m_fileName;
    QLabel* m_bytes;
    QLabel* m_rate;
    QLabel* m_timeLeft;
    QProgressBar* m_bar;
};
