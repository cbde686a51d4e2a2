#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <memory>
#include <utility>

// What the server answers for one path.
struct TTestResponse
{
    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers; // extra header lines, e.g. Location
    int chunkSize = 0;          // > 0: the body goes out in pieces of this many bytes,
    int chunkIntervalMs = 0;    // one piece every this many milliseconds
    bool stall = false;         // after the first piece nothing more is sent
    qint64 generatedSize = 0;   // > 0: a body of this many bytes, made as the client takes it
    bool announceLength = true; // false: no Content-Length; the body ends when the server closes
    QByteArray raw; // not empty: these bytes go out in place of the answer, then the server closes
};

// A body sent in pieces of pieceSize bytes, one every intervalMs milliseconds.
TTestResponse PacedResponse(const QByteArray& body, int pieceSize, int intervalMs);
// A body of which only the first piece is sent; the rest never comes.
TTestResponse StalledResponse(const QByteArray& body, int pieceSize);
// A body of size bytes that is never held in memory whole: it is made piece by piece as fast as
// the client reads it. With announceLength false the server does not say how long it is.
TTestResponse HugeResponse(qint64 size, bool announceLength);
// Bytes that are not a whole answer, or not HTTP at all, sent as they are.
TTestResponse RawResponse(const QByteArray& bytes);

// A small HTTP/1.1 server on a loopback port for tests: it answers scripted responses by path
// (404 for any other path), one request per connection, and records every request it gets.
// Over https it shows a certificate for 127.0.0.1 that the test program makes with openssl and
// trusts from then on, so the program's own requests reach it as they would reach a real server.
class TTestHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QString path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    enum class TScheme
    {
        Http,
        Https
    };

    explicit TTestHttpServer(TScheme scheme = TScheme::Http);

    quint16 port() const { return m_server->serverPort(); }
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>", without a trailing slash.
    QString baseUrl() const;

    void serve(const QString& path, const TTestResponse& response);
    void serve(const QString& path, const QByteArray& body);
    void redirect(const QString& path, const QString& location, int status = 302);

    QList<Request> requests;
    QStringList requestedPaths() const;
    // Body bytes handed to the network for each path, across all its requests.
    QHash<QString, qint64> bodyBytesSent;

    // A loopback port on which nothing listens.
    static quint16 unusedPort();

Q_SIGNALS:
    void requestReceived(const QString& path);

private:
    void accept();
    void answer(class QTcpSocket* socket, const Request& request);

    TScheme m_scheme;
    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, TTestResponse> m_responses;
};
