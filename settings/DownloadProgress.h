#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QProgressBar;
class TDownloader;
struct TDownloadProgress;

// "1.2 MB of 4.0 MB"; the bytes done alone while the total is unknown.
QString BytesDoneText(qint64 bytesDone, qint64 bytesTotal);
// "120.5 KB/s"; empty before anything has arrived.
QString TransferRateText(double bytesPerSecond);
// "0:35", "12:05", "1:02:03"; empty while it cannot be estimated.
QString TimeLeftText(qint64 seconds);

// The progress window of a downloader: the item being fetched in the title, its file name, the
// bytes done of the total, the transfer rate, the time left, a moving picture and a progress bar.
// It stays on top of the program's windows without blocking them; Cancel (or closing the window)
// cancels the download, and the window hides itself when the run ends.
class TfrmDownloadProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmDownloadProgress(TDownloader& downloader, QWidget* parent = nullptr);

    // The text that names an item in the title while it downloads ("Downloading KOVA 1.3.0.0").
    void setItemText(const QString& text) { m_itemText = text; }

    // Shows the window in its starting state, titled "Downloading ...".
    void showForRun();

    void reject() override;

private:
    void itemStarted(int index);
    void showProgress(const TDownloadProgress& progress);

    TDownloader& m_downloader;
    QString m_itemText;
    QLabel* m_picture;
    QMovie* m_movie;
    QLabel* m_fileName;
    QLabel* m_bytes;
    QLabel* m_rate;
    QLabel* m_timeLeft;
    QProgressBar* m_bar;
};
