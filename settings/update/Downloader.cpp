#include "settings/update/Downloader.h"

#include "common/KovaError.h"
#include "common/Module.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// A few hops are enough for a mirror or a moved folder; more means a loop.
constexpr int MaximumRedirects = 5;
// Bytes the network layer may hold before they are written out: a fast server then waits for
// the disk instead of filling memory.
constexpr qint64 ReadBufferSize = 256 * 1024;

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == u"https" || url.scheme() == u"http");
}

bool IsSuccess(int status)
{
    return status >= 200 && status < 300;
}

bool Exceeds(qint64 bytes, qint64 limit)
{
    return limit > 0 && bytes > limit;
}

void StartTimer(QTimer& timer, std::chrono::milliseconds limit)
{
    if (limit.count() > 0)
        timer.start(limit);
}

} // namespace

TDownloader::TDownloader(QObject* parent) : QObject(parent)
{
    m_stallTimer.setSingleShot(true);
    m_totalTimer.setSingleShot(true);
    connect(&m_stallTimer, &QTimer::timeout, this, [this] { refuse(TDownloadResult::Stalled); });
    connect(&m_totalTimer, &QTimer::timeout, this, [this] { refuse(TDownloadResult::TimedOut); });
    connect(&m_meter, &TProgressMeter::changed, this, &TDownloader::progressChanged);
}

TDownloader::~TDownloader()
{
    dropReply();
}

void TDownloader::clearItems()
{
    m_items.clear();
}

void TDownloader::addItem(const QUrl& source, const QString& targetFolder,
                          const TDownloadLimits& limits)
{
    m_items.append({source, targetFolder, limits});
}

QString TDownloader::targetPath(const TDownloadItem& item)
{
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
    m_lastStatus = 0;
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
    const TDownloadItem item = m_items[m_index];
    emit itemStarted(m_index);
    const QString target = targetPath(item);
    if (target.isEmpty() || !IsWebAddress(item.source)) {
        finishItem(TDownloadResult::NotWritten);
        return;
    }
    m_file = std::make_unique<QSaveFile>(target);
    m_refusal.reset();
    m_bytesDone = 0;
    m_redirects = 0;
    m_meter.start(QFileInfo(target).fileName());
    StartTimer(m_totalTimer, item.limits.total);
    request(item.source);
}

void TDownloader::request(const QUrl& address)
{
    THttpClient* client = network();
    if (!client) {
        finishItem(TDownloadResult::NoConnection);
        return;
    }
    StartTimer(m_stallTimer, limits().stall);
    m_reply = client->get(
        address, ReadBufferSize,
        {[this] { checkAnnouncedLength(); }, [this] { receive(); }, [this] { replyFinished(); }});
}

THttpClient* TDownloader::network()
{
    if (!m_network) {
        try {
            static const auto newClient = KOVA_MODULE_FUNCTION(NetworkModule, KovaNewHttpClient);
            m_network.reset(newClient());
        } catch (const EKovaError& error) {
            qWarning("%s", qPrintable(error.message()));
        }
    }
    return m_network.get();
}

int TDownloader::httpStatus() const
{
    return m_reply ? m_reply->status() : 0;
}

qint64 TDownloader::announcedLength() const
{
    return m_reply->announcedLength();
}

void TDownloader::checkAnnouncedLength()
{
    // A file announced too large is refused before its first byte.
    if (IsSuccess(httpStatus()) && Exceeds(announcedLength(), limits().largestSize))
        refuse(TDownloadResult::TooLarge);
}

void TDownloader::receive()
{
    const QByteArray data = m_reply->readAll();
    if (!data.isEmpty())
        StartTimer(m_stallTimer, limits().stall);
    if (!IsSuccess(httpStatus()))
        return; // the body of an error page is not kept
    m_bytesDone += data.size();
    if (Exceeds(m_bytesDone, limits().largestSize)) {
        refuse(TDownloadResult::TooLarge);
        return;
    }
    const bool written = (m_file->isOpen() || m_file->open(QIODevice::WriteOnly)) &&
                         m_file->write(data) == data.size();
    if (!written) {
        refuse(TDownloadResult::NotWritten);
        return;
    }
    if (!data.isEmpty())
        m_meter.received(m_bytesDone, announcedLength());
}

QUrl TDownloader::redirectTarget() const
{
    return m_refusal ? QUrl() : m_reply->redirectTarget();
}

void TDownloader::followRedirect(const QUrl& target)
{
    if (target.scheme() != u"https") {
        finishItem(TDownloadResult::RedirectRefused);
        return;
    }
    if (m_redirects == MaximumRedirects) {
        finishItem(TDownloadResult::TooManyRedirects);
        return;
    }
    ++m_redirects;
    m_reply.reset(); // stops it without a word from it
    request(target);
}

void TDownloader::refuse(TDownloadResult reason)
{
    if (!m_reply || m_refusal)
        return;
    m_refusal = reason;
    m_reply->abort(); // its finished signal ends the item
}

void TDownloader::replyFinished()
{
    m_lastStatus = httpStatus();
    if (const QUrl target = redirectTarget(); !target.isEmpty()) {
        followRedirect(target);
        return;
    }
    const TDownloadResult result = resultOfReply();
    if (result == TDownloadResult::NoConnection) {
        dropReply();
        emit fileDone(m_index, result);
        finishRun();
        return;
    }
    finishItem(result);
}

TDownloadResult TDownloader::resultOfReply()
{
    if (m_refusal)
        return *m_refusal;
    const int status = httpStatus();
    if (status == 0)
        return m_reply->failure() == THttpFailure::NoHttpAnswer ? TDownloadResult::ServerError
                                                                : TDownloadResult::NoConnection;
    if (!IsSuccess(status))
        return TDownloadResult::ServerError;
    if (m_reply->failure() != THttpFailure::None)
        return TDownloadResult::Interrupted;
    receive();
    if (m_refusal)
        return *m_refusal;
    // An empty body is a file too.
    const bool saved = (m_file->isOpen() || m_file->open(QIODevice::WriteOnly)) && m_file->commit();
    return saved ? TDownloadResult::Saved : TDownloadResult::NotWritten;
}

void TDownloader::finishItem(TDownloadResult result)
{
    dropReply();
    const int run = m_run;
    emit fileDone(m_index, result);
    // A handler may have cancelled this run, or started another.
    if (run != m_run || !m_running)
        return;
    ++m_index;
    queueNextItem();
}

void TDownloader::finishRun()
{
    m_running = false;
    emit copyDone();
}

void TDownloader::dropReply()
{
    m_meter.stop();
    m_stallTimer.stop();
    m_totalTimer.stop();
    m_reply.reset(); // stops it without a word from it
    // An uncommitted save file removes its partial file when it goes.
    m_file.reset();
}
