/*
 * Fetches the queued items one at a time. start() bumps a run counter and queues startItem, and
 * the signals of that item's reply (readyRead, redirected and finished) drive receive, redirect
 * and replyFinished. finishItem drops the reply and queues the next step until the list ends, or
 * until a cancel or a connection failure calls finishRun. The reply, the save file and the
 * per-item flags are shared state: they are reset when each item starts and released by dropReply.
 */
#include "settings/Downloader.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <cmath>

namespace {

// A few hops are enough for a mirror or a moved folder; more means a loop.
constexpr int MaximumRedirects = 5;
// A server that sends nothing for this long is treated as gone.
constexpr int TransferTimeoutMs = 30000;

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == u"https" || url.scheme() == u"http");
}

QNetworkRequest FreshRequest(const QUrl& source)
{
    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Also keeps proxies and caches on the way from answering with an old copy.
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // With the user-verified policy a redirect waits until redirect() emits redirectAllowed, which
    // is how redirects to non-https addresses are refused.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaximumRedirects);
    request.setTransferTimeout(TransferTimeoutMs);
    return request;
}

} // namespace

TDownloadProgress MeasureProgress(const QString& fileName, qint64 bytesDone, qint64 bytesTotal,
                                  qint64 elapsedMs)
{
    TDownloadProgress progress;
    progress.fileName = fileName;
    progress.bytesDone = bytesDone;
    progress.bytesTotal = bytesTotal;
    if (elapsedMs > 0)
        progress.bytesPerSecond = double(bytesDone) * 1000.0 / double(elapsedMs);
    // A finished item reports 0 seconds left; otherwise the rest is divided by the average rate.
    // For example, 250 of 1000 bytes in 500 ms is 500 B/s, so ceil(750 / 500) = 2 seconds.
    if (bytesTotal >= 0 && bytesDone >= bytesTotal)
        progress.secondsLeft = 0;
    else if (bytesTotal >= 0 && progress.bytesPerSecond > 0)
        progress.secondsLeft =
            qint64(std::ceil(double(bytesTotal - bytesDone) / progress.bytesPerSecond));
    return progress;
}

TDownloader::TDownloader(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

TDownloader::~TDownloader()
{
    dropReply();
}

void TDownloader::clearItems()
{
    m_items.clear();
}

void TDownloader::addItem(const QUrl& source, const QString& targetFolder)
{
    m_items.append({source, targetFolder});
}

QString TDownloader::TargetPath(const TDownloadItem& item)
{
    // Decoded fully, so an escaped slash such as "%2F" turns into '/' and is refused, which keeps
    // the file inside the target folder.
    const QString name = item.source.fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') ||
        name.contains(u'\\') || name.contains(QChar(0)) || item.targetFolder.isEmpty())
        return {};
    QString folder = item.targetFolder;
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder + u'/' + name;
}

void TDownloader::start()
{
    if (m_running)
        return;
    m_running = true;
    ++m_run;
    m_index = 0;
    // Signals never come from inside start(), so the caller may still set up after calling it.
    queueNextItem();
}

void TDownloader::queueNextItem()
{
    // A step left queued by a cancelled run must not wake up inside the next one.
    QMetaObject::invokeMethod(
        this,
        [this, run = m_run] {
            if (run == m_run)
                startItem();
        },
        Qt::QueuedConnection);
}

void TDownloader::cancel()
{
    if (!m_running)
        return;
    dropReply();
    finishRun();
}

void TDownloader::startItem()
{
    if (!m_running)
        return;
    if (m_index >= m_items.size()) {
        finishRun();
        return;
    }
    // Copied before the signal, so a slot of itemStarted that changes the list cannot leave it
    // dangling.
    const TDownloadItem item = m_items[m_index];
    emit itemStarted(m_index);
    const QString target = TargetPath(item);
    // An item with no usable name or address counts as not saved, and the run goes on with the
    // next one.
    if (target.isEmpty() || !IsWebAddress(item.source)) {
        finishItem(false);
        return;
    }
    // The save file is opened only when the first successful bytes arrive (openTarget), so an
    // error reply never creates a temporary file.
    m_file = std::make_unique<QSaveFile>(target);
    m_redirectRefused = false;
    m_writeFailed = false;
    m_bytesDone = 0;
    m_clock.start();
    m_reply = m_network->get(FreshRequest(item.source));
    connect(m_reply, &QNetworkReply::readyRead, this, &TDownloader::receive);
    connect(m_reply, &QNetworkReply::redirected, this, &TDownloader::redirect);
    connect(m_reply, &QNetworkReply::finished, this, &TDownloader::replyFinished);
}

int TDownloader::httpStatus() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

bool TDownloader::openTarget()
{
    return m_file->isOpen() || m_file->open(QIODevice::WriteOnly);
}

void TDownloader::receive()
{
    const int status = httpStatus();
    if (status < 200 || status >= 300) {
        m_reply->readAll(); // the body of an error page is not kept
        return;
    }
    const QByteArray data = m_reply->readAll();
    // A failed or short write aborts the reply; its finished signal then sees an error, and the
    // item is reported unsaved.
    const bool written = openTarget() && m_file->write(data) == data.size();
    if (!written) {
        m_writeFailed = true;
        m_reply->abort();
        return;
    }
    m_bytesDone += data.size();
    if (!data.isEmpty())
        reportProgress();
}

void TDownloader::redirect(const QUrl& target)
{
    // Resolved against the current address, so a relative Location is judged by its real scheme.
    if (m_reply->url().resolved(target).scheme() == u"https") {
        emit m_reply->redirectAllowed();
        return;
    }
    m_redirectRefused = true;
    m_reply->abort();
}

void TDownloader::reportProgress()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 total = length.isValid() ? length.toLongLong() : -1;
    emit progressChanged(MeasureProgress(QFileInfo(m_file->fileName()).fileName(), m_bytesDone,
                                         total, m_clock.elapsed()));
}

void TDownloader::replyFinished()
{
    // Disconnected first, so no further signal of this reply reaches receive or redirect while it
    // is being wound up.
    m_reply->disconnect(this);
    const int status = httpStatus();
    // A status of 0 without a refused redirect means no HTTP answer arrived at all; this item is
    // reported unsaved and the whole run ends.
    if (status == 0 && !m_redirectRefused) {
        // Nothing came back from the server: the later items would meet the same fate.
        dropReply();
        emit connectError();
        emit fileDone(m_index, false);
        finishRun();
        return;
    }
    bool saved = false;
    if (!m_redirectRefused && m_reply->error() == QNetworkReply::NoError && status >= 200 &&
        status < 300) {
        receive();
        saved = !m_writeFailed && openTarget() && m_file->commit(); // an empty body is a file too
    }
    finishItem(saved);
}

void TDownloader::finishItem(bool saved)
{
    dropReply();
    emit fileDone(m_index, saved);
    // The next item starts from the event loop, after the fileDone slots have returned.
    ++m_index;
    queueNextItem();
}

void TDownloader::finishRun()
{
    m_running = false;
    // m_running is cleared before copyDone, so a slot may start a new run at once.
    emit copyDone();
}

void TDownloader::dropReply()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        // Deleted later because this may run inside one of the reply's own signals.
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    // An uncommitted save file removes its temporary file when it goes.
    m_file.reset();
}
