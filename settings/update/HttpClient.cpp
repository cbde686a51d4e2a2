// The network module: the downloader's requests over Qt Network. It is loaded on first use
// (common/Module.h) and uses nothing of the program but the shared declarations.
#include "settings/update/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <array>

namespace {

// A reply without a status whose server was reached but gave no HTTP answer: it closed the
// connection before its header was whole, or sent what is not HTTP (Qt 6.4 reports a status line
// it cannot read as the connection closed by the server). Every other reply without a status
// (refused, unreachable, timed out, no such host) found no server.
bool AnsweredWithoutHttp(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::RemoteHostClosedError || error == QNetworkReply::ProtocolFailure;
}

QNetworkRequest FreshRequest(const QUrl& address)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Also keeps proxies and caches on the way from answering with an old copy.
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // Redirects are followed by the caller, each hop checked alike: Qt's own following of them
    // (Qt 6.4) fails at the second hop over https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    return request;
}

class TQtHttpGet : public THttpGet
{
public:
    TQtHttpGet(QNetworkReply* reply, const THandlers& handlers)
        : m_reply(reply),
          m_connections{
              QObject::connect(reply, &QNetworkReply::metaDataChanged, handlers.headerArrived),
              QObject::connect(reply, &QNetworkReply::readyRead, handlers.bytesArrived),
              QObject::connect(reply, &QNetworkReply::finished, handlers.finished)}
    {}

    ~TQtHttpGet() override
    {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
        m_reply->abort();
        m_reply->deleteLater();
    }

    int status() const override
    {
        return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    qint64 announcedLength() const override
    {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    }

    QUrl redirectTarget() const override
    {
        const QUrl target = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        return target.isEmpty() ? target : m_reply->url().resolved(target);
    }

    QByteArray readAll() override { return m_reply->readAll(); }

    THttpFailure failure() const override
    {
        const QNetworkReply::NetworkError error = m_reply->error();
        if (error == QNetworkReply::NoError)
            return THttpFailure::None;
        return status() == 0 && AnsweredWithoutHttp(error) ? THttpFailure::NoHttpAnswer
                                                           : THttpFailure::Other;
    }

    void abort() override { m_reply->abort(); }

private:
    QNetworkReply* m_reply;
    std::array<QMetaObject::Connection, 3> m_connections;
};

class TQtHttpClient : public THttpClient
{
public:
    std::unique_ptr<THttpGet> get(const QUrl& address, qint64 readBufferSize,
                                  THttpGet::THandlers handlers) override
    {
        QNetworkReply* reply = m_network.get(FreshRequest(address));
        reply->setReadBufferSize(readBufferSize);
        return std::make_unique<TQtHttpGet>(reply, handlers);
    }

private:
    QNetworkAccessManager m_network;
};

} // namespace

THttpClient* KovaNewHttpClient() noexcept
{
    try {
        return new TQtHttpClient;
    } catch (...) {
        return nullptr;
    }
}
