#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <utility>

// What the server answers for one path.
struct TTestResponse
{
    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers; // extra header lines, e.g. Location
    int chunkSize = 0;       // > 0: the body goes out in pieces of this many bytes,
    int chunkIntervalMs = 0; // one piece every this many milliseconds
    bool stall = false;      // after the first piece nothing more is sent
};

// A body sent in pieces of pieceSize bytes, one every intervalMs milliseconds.
TTestResponse PacedResponse(const QByteArray& body, int pieceSize, int intervalMs);
// A body of which only the first piece is sent; the rest never comes.
TTestResponse StalledResponse(const QByteArray& body, int pieceSize);

// A small HTTP/1.1 server on a loopback port for tests: it answers scripted responses by path
// (404 for any other path), one request per connection, and records every request it gets.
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

    TTestHttpServer();

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>", without a trailing slash.
    QString baseUrl() const;

    void serve(const QString& path, const TTestResponse& response);
    void serve(const QString& path, const QByteArray& body);
    void redirect(const QString& path, const QString& location, int status = 302);

    QList<Request> requests;
    QStringList requestedPaths() const;

    // A loopback port on which nothing listens.
    static quint16 UnusedPort();

Q_SIGNALS:
    void requestReceived(const QString& path);

private:
    void accept();
    void answer(class QTcpSocket* socket, const Request& request);

    QTcpServer m_server;
    QHash<QString, TTestResponse> m_responses;
};
