/*
 * Serves scripted responses on a loopback port. accept takes each connection and buffers its bytes
 * until ParseRequest finds a whole request head, then records the request, and answer looks the
 * response up by path. answer writes raw bytes as they are, or a head followed by the whole body,
 * by a body paced by a timer, or by a generated body that is fed as the socket drains. Https
 * servers share one self-signed identity, made when the first one is built, and the process's
 * default TLS configuration trusts it from then on.
 */
#include "tests/support/TestHttpServer.h"

#include "tests/support/TestFiles.h"

#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Clients go by the number, so any status not listed still gets a phrase, the generic word
// "Status".
QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The request in buffer once its head is complete; false while more is to come.
bool ParseRequest(const QByteArray& buffer, TTestHttpServer::Request& request)
{
    // Only the head is parsed; any bytes after the blank line are ignored.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // "GET /a?b=1 HTTP/1.1" gives the method "GET" and the path "/a?b=1"; value() gives an empty
    // part when the line is shorter.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = QString::fromLatin1(first.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines with no colon, or with one at their start, are skipped; a repeated name keeps its
        // last value.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    return true;
}

// The head always says Connection: close, because each connection carries a single request and the
// end of a body without a length is the close.
QByteArray ResponseHead(const TTestResponse& response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      ReasonPhrase(response.status) + "\r\n";
    const qint64 length =
        response.generatedSize > 0 ? response.generatedSize : qint64(response.body.size());
    if (response.announceLength)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    return head + "\r\n";
}

// Sends the body piece by piece, then closes the connection.
void SendInPieces(QTcpSocket* socket, const TTestResponse& response)
{
    // The timer is a child of the socket, so it is deleted together with the socket after the
    // disconnect.
    auto* timer = new QTimer(socket);
    timer->setInterval(response.chunkIntervalMs);
    // The count is shared, so every call of the lambda, the direct one and each one from the
    // timer, moves the same position forward.
    auto sent = std::make_shared<qsizetype>(0);
    const auto sendPiece = [socket, timer, response, sent] {
        // A 10-byte body in 4-byte pieces goes out as 4, 4 and 2 bytes; sent reaches 12, which is
        // at least 10, so the timer stops and the connection closes.
        socket->write(response.body.mid(*sent, response.chunkSize));
        *sent += response.chunkSize;
        if (response.stall)
            timer->stop();
        else if (*sent >= response.body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    };
    QObject::connect(timer, &QTimer::timeout, socket, sendPiece);
    // The first piece goes out at once; a stalled response never starts the timer, so that first
    // piece is all it sends.
    sendPiece();
    if (!response.stall && *sent < response.body.size())
        timer->start();
}

// Sends size bytes, a piece whenever the socket has room, then closes the connection.
constexpr qint64 PieceSize = 64 * 1024;

void SendGenerated(QTcpSocket* socket, qint64 size, const std::function<void(qint64)>& sent)
{
    // A single 64 KiB buffer serves every generated body, so no body is ever held whole.
    static const QByteArray piece(PieceSize, 'x');
    auto remaining = std::make_shared<qint64>(size);
    const auto sendMore = [socket, remaining, sent] {
        // At most four pieces, 256 KiB, wait in the socket at a time; each bytesWritten signal
        // calls this again as the queue drains. A 100 KiB body queues 64 KiB and then 36 KiB in
        // the first call.
        while (*remaining > 0 && socket->bytesToWrite() < 4 * PieceSize) {
            const qint64 n = std::min(PieceSize, *remaining);
            socket->write(piece.constData(), n);
            *remaining -= n;
            sent(n);
        }
        // The connection is closed only when nothing is left to make and nothing is left queued;
        // that happens in a later bytesWritten call.
        if (*remaining == 0 && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, sendMore);
    sendMore();
}

struct TTlsIdentity
{
    QSslCertificate certificate;
    QSslKey key;
};

// A self-signed certificate for 127.0.0.1 with its key, made afresh, so that no key is kept
// anywhere; from then on every request of the program trusts it.
TTlsIdentity MakeLoopbackIdentity()
{
    // The folder and the PEM files in it are removed on return, after they have been read, so the
    // key then lives only in memory.
    const QTemporaryDir folder;
    const QString keyFile = folder.filePath(QStringLiteral("key.pem"));
    const QString certificateFile = folder.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-days", "30", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", keyFile, "-out", certificateFile});
    // If openssl cannot start, runs longer than 60 seconds or fails, the whole test program stops.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        qFatal("openssl could not make the test server's certificate");
    const TTlsIdentity identity{QSslCertificate(ReadAllOrEmpty(certificateFile)),
                                QSslKey(ReadAllOrEmpty(keyFile), QSsl::Ec)};
    if (identity.certificate.isNull() || identity.key.isNull())
        qFatal("the test server's certificate could not be read");
    // The trust goes into the default configuration, so sockets that take their configuration
    // after this point accept the certificate.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(identity.certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    return identity;
}

std::unique_ptr<QTcpServer> SecureServer()
{
    // Being static, the identity is made once per process, by the first https server, and every
    // later https server shares it.
    static const TTlsIdentity identity = MakeLoopbackIdentity();
    // The default configuration read here already trusts the certificate, because the static
    // identity above was made first.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    // The server asks no certificate of its clients.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    return server;
}

} // namespace

TTestResponse RawResponse(const QByteArray& bytes)
{
    TTestResponse response;
    response.raw = bytes;
    return response;
}

// No body is stored; a size above zero makes answer generate the bytes instead, and a size of zero
// gives an empty body.
TTestResponse HugeResponse(qint64 size, bool announceLength)
{
    TTestResponse response;
    response.generatedSize = size;
    response.announceLength = announceLength;
    return response;
}

TTestResponse PacedResponse(const QByteArray& body, int pieceSize, int intervalMs)
{
    TTestResponse response;
    response.body = body;
    response.chunkSize = pieceSize;
    response.chunkIntervalMs = intervalMs;
    return response;
}

TTestResponse StalledResponse(const QByteArray& body, int pieceSize)
{
    // The interval does not matter, because a stalled response never starts its timer.
    TTestResponse response = PacedResponse(body, pieceSize, 0);
    response.stall = true;
    return response;
}

TTestHttpServer::TTestHttpServer(TScheme scheme)
    : m_scheme(scheme),
      m_server(scheme == TScheme::Https ? SecureServer() : std::make_unique<QTcpServer>())
{
    // Over https a connection is pending only once its handshake is done.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &TTestHttpServer::accept);
    // Listening on port 0 lets the system pick a free port, which port() then reports.
    if (!m_server->listen(QHostAddress::LocalHost))
        qFatal("the test server cannot listen on a loopback port");
}

QString TTestHttpServer::baseUrl() const
{
    const char* scheme = m_scheme == TScheme::Https ? "https" : "http";
    return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(scheme)).arg(port());
}

void TTestHttpServer::serve(const QString& path, const TTestResponse& response)
{
    // A later response for the same path replaces the earlier one; the path must match the request
    // line exactly, query included.
    m_responses.insert(path, response);
}

void TTestHttpServer::serve(const QString& path, const QByteArray& body)
{
    TTestResponse response;
    response.body = body;
    serve(path, response);
}

void TTestHttpServer::redirect(const QString& path, const QString& location, int status)
{
    TTestResponse response;
    response.status = status;
    // A redirect has an empty body; its target is sent as UTF-8.
    response.headers.append({"Location", location.toUtf8()});
    serve(path, response);
}

QStringList TTestHttpServer::requestedPaths() const
{
    QStringList paths;
    for (const Request& request : requests)
        paths << request.path;
    return paths;
}

quint16 TTestHttpServer::unusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // free again once probe is gone
}

void TTestHttpServer::accept()
{
    // A single signal may stand for several connections, so all pending ones are taken.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Each connection has its own buffer, because a request head may arrive over several
        // reads.
        auto buffer = std::make_shared<QByteArray>();
        const auto read = [this, socket, buffer] {
            buffer->append(socket->readAll());
            Request request;
            if (!ParseRequest(*buffer, request))
                return;
            // This removes only the connections from the socket to this object, the reader among
            // them, so further bytes are not parsed again; deleteLater and the senders'
            // connections stay.
            socket->disconnect(this);
            // The request is recorded and answered before the signal goes out, so a slot on
            // requestReceived already finds it in requests.
            requests.append(request);
            answer(socket, request);
            emit requestReceived(request.path);
        };
        connect(socket, &QTcpSocket::readyRead, this, read);
        if (socket->bytesAvailable() > 0) // what came with the end of the handshake
            read();
    }
}

void TTestHttpServer::answer(QTcpSocket* socket, const Request& request)
{
    // For an unknown path value() gives a default response, which then becomes the 404.
    TTestResponse response = m_responses.value(request.path);
    if (!m_responses.contains(request.path)) {
        response.status = 404;
        response.body = "not here";
    }
    // Raw bytes go out without a head and are not counted in bodyBytesSent.
    if (!response.raw.isEmpty()) {
        socket->write(response.raw);
        socket->disconnectFromHost();
        return;
    }
    socket->write(ResponseHead(response));
    if (response.generatedSize > 0) {
        SendGenerated(socket, response.generatedSize,
                      [this, path = request.path](qint64 n) { bodyBytesSent[path] += n; });
        return;
    }
    // The whole body is counted here, before it is written.
    bodyBytesSent[request.path] += response.body.size();
    // With a piece size but an empty body, the code falls through to the single write below.
    if (response.chunkSize > 0 && !response.body.isEmpty()) {
        SendInPieces(socket, response);
        return;
    }
    socket->write(response.body);
    socket->disconnectFromHost();
}
