#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// One file to fetch: it is saved in targetFolder under the last segment of source.
struct TDownloadItem
{
    QUrl source;
    QString targetFolder;
};

// How far the running item has come.
struct TDownloadProgress
{
    QString fileName;
    qint64 bytesDone = 0;
    qint64 bytesTotal = -1; // -1 while the server has not said
    double bytesPerSecond = 0;
    qint64 secondsLeft = -1; // -1 while it cannot be estimated
};

// The progress of an item that has received bytesDone of bytesTotal in elapsedMs milliseconds.
TDownloadProgress MeasureProgress(const QString& fileName, qint64 bytesDone, qint64 bytesTotal,
                                  qint64 elapsedMs);

// Fetches a list of files over http or https, one after the other, without blocking the caller:
// start() returns at once and the signals report what happened. Every request goes to the server
// (no cache is read or filled), a redirect is followed only to an https address, and a file is
// written only when the server answers with a status below 300. The bytes go to a temporary file
// beside the target that replaces it only when the whole body has arrived, so a failed or
// cancelled download leaves no partial file behind.
class TDownloader : public QObject
{
    Q_OBJECT

public:
    explicit TDownloader(QObject* parent = nullptr);
    ~TDownloader() override;

    void clearItems();
    void addItem(const QUrl& source, const QString& targetFolder);
    const QList<TDownloadItem>& items() const { return m_items; }

    // Processes the items in order; ignored while a run is going on.
    void start();
    // Ends the run at once: the item being fetched is dropped and copyDone follows.
    void cancel();
    bool isRunning() const { return m_running; }

    // Where an item is saved; empty when its address ends in no usable file name.
    static QString TargetPath(const TDownloadItem& item);

Q_SIGNALS:
    void itemStarted(int index);
    void progressChanged(const TDownloadProgress& progress);
    // After each item, saved or not; not for an item that a cancel or connection error cut off.
    void fileDone(int index, bool saved);
    // Once at the end of every run, also after a cancel.
    void copyDone();
    // No connection to the server could be made; the run ends after this item.
    void connectError();

private:
    void queueNextItem();
    void startItem();
    bool openTarget();
    void receive();
    void redirect(const QUrl& target);
    void reportProgress();
    void replyFinished();
    void finishItem(bool saved);
    void finishRun();
    void dropReply();
    int httpStatus() const;

    QNetworkAccessManager* m_network;
    QList<TDownloadItem> m_items;
    int m_index = 0;
    int m_run = 0;
    bool m_running = false;
    QNetworkReply* m_reply = nullptr;
    std::unique_ptr<QSaveFile> m_file;
    bool m_redirectRefused = false;
    bool m_writeFailed = false;
    qint64 m_bytesDone = 0;
    QElapsedTimer m_clock;
};
