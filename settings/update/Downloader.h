#pragma once

#include "settings/update/HttpClient.h"
#include "settings/update/ProgressMeter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QSaveFile;

// Bounds on one download, so that a broken or hostile server can neither fill the disk nor keep a
// download running forever. A zero or negative value sets no bound.
struct TDownloadLimits
{
    qint64 largestSize = 0;             // bytes the body may have
    std::chrono::milliseconds stall{0}; // longest wait for the next bytes
    std::chrono::milliseconds total{0}; // longest time the whole item may take
};

// One file to fetch: it is saved in targetFolder under the last segment of source.
struct TDownloadItem
{
    QUrl source;
    QString targetFolder;
    TDownloadLimits limits;
};

// How an item ended.
enum class TDownloadResult
{
    Saved,
    NoConnection,     // no connection to the server could be made
    ServerError,      // the server answered with a status other than 2xx, or not in HTTP
    RedirectRefused,  // the server sent the request on to an address that is not https
    TooManyRedirects, // the server sent the request on more often than a download follows
    TooLarge,         // the announced length or the bytes received passed the item's limit
    Stalled,          // no bytes came for the item's stall limit
    TimedOut,         // the item took longer than its total limit
    Interrupted,      // the connection broke off before the body was complete
    NotWritten,       // the file could not be written (bad address, folder, full disk)
};

// Fetches a list of files over http or https, one after the other, without blocking the caller:
// start() returns at once and the signals report what happened. Every request goes to the server
// (no cache is read or filled), a redirect is followed only to an https address and at most five
// times for one item, each hop asked of the server afresh, and a file is written only when the
// server answers with a status below 300 and the body stays within the item's limits. The bytes go
// to a partial file beside the target that replaces it only when the whole body has arrived, so a
// failed, refused or cancelled download leaves no partial file.
class TDownloader : public QObject
{
    Q_OBJECT

public:
    explicit TDownloader(QObject* parent = nullptr);
    ~TDownloader() override;

    void clearItems();
    void addItem(const QUrl& source, const QString& targetFolder,
                 const TDownloadLimits& limits = {});
    const QList<TDownloadItem>& items() const { return m_items; }

    // Processes the items in order; ignored while a run is going on.
    void start();
    // Ends the run at once: the item being fetched is dropped and copyDone follows.
    void cancel();
    bool isRunning() const { return m_running; }

    // The status of the server's last answer; 0 when there was none.
    int lastHttpStatus() const { return m_lastStatus; }

    // Tests move the time of the progress figures by hand (see TProgressMeter::useClock).
    void useClock(TClock& clock) { m_meter.useClock(clock); }

    // Where an item is saved; empty when its address ends in no usable file name.
    static QString targetPath(const TDownloadItem& item);

Q_SIGNALS:
    void itemStarted(int index);
    // On every arrival of bytes and every second between them (see TProgressMeter).
    void progressChanged(const TDownloadProgress& progress);
    // After each item, whatever its result; not for an item that a cancel cut off. After
    // NoConnection the run ends: the later items would meet the same fate.
    void fileDone(int index, TDownloadResult result);
    // Once at the end of every run, also after a cancel.
    void copyDone();

private:
    void queueNextItem();
    void startItem();
    // Asks for the running item at address: its own, or where a redirect sent it.
    void request(const QUrl& address);
    // The network, made at the first request: loading it would slow the program's start.
    THttpClient* network();
    void checkAnnouncedLength();
    void receive();
    // Where the finished reply sends the item on, as a whole address; empty when it does not.
    QUrl redirectTarget() const;
    void followRedirect(const QUrl& target);
    void refuse(TDownloadResult reason);
    void replyFinished();
    TDownloadResult resultOfReply();
    void finishItem(TDownloadResult result);
    void finishRun();
    void dropReply();
    int httpStatus() const;
    qint64 announcedLength() const;
    const TDownloadLimits& limits() const { return m_items[m_index].limits; }

    std::unique_ptr<THttpClient> m_network;
    QList<TDownloadItem> m_items;
    int m_index = 0;
    int m_run = 0;
    bool m_running = false;
    std::unique_ptr<THttpGet> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    std::optional<TDownloadResult> m_refusal; // why the running item was cut off
    qint64 m_bytesDone = 0;
    int m_redirects = 0; // hops the running item has been sent on
    int m_lastStatus = 0;
    TProgressMeter m_meter;
    QTimer m_stallTimer;
    QTimer m_totalTimer;
};
