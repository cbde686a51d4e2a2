#pragma once
#include <QByteArray>
#include <QUrl>

#include <functional>
#include <memory>

// What the downloader asks of the network: HTTP GET requests, answered by the network module,
// which alone links Qt Network and is loaded at the first download (common/Module.h). Shared by
// the module and the downloader; the classes are wholly declared here, so that the module needs
// nothing of the program.

// The module's file, found through the program's run path.
inline constexpr char NetworkModule[] = "libkovanetwork.so";

// How a request ended, besides its HTTP status.
enum class THttpFailure
{
    None,
    NoHttpAnswer, // a server was reached but gave no HTTP answer (closed early, or not HTTP)
    Other,        // no server found, or the connection broke off
};

// One request. The handlers run on the thread that made it; finished also runs within abort().
class THttpGet
{
public:
    struct THandlers
    {
        std::function<void()> headerArrived;
        std::function<void()> bytesArrived;
        std::function<void()> finished;
    };

    // Stops the request if it still runs, without calling a handler.
    virtual ~THttpGet() = default;
    // The status of the answer; 0 while there is none.
    virtual int status() const = 0;
    // The body's length as the header announces it; -1 when it does not.
    virtual qint64 announcedLength() const = 0;
    // Where a redirect sends the request, resolved against its address; empty when it does not.
    virtual QUrl redirectTarget() const = 0;
    virtual QByteArray readAll() = 0;
    virtual THttpFailure failure() const = 0;
    virtual void abort() = 0;
};

// Requests over one set of connections. Nothing is read from a cache or put into one, and a
// redirect is not followed: the caller judges every hop.
class THttpClient
{
public:
    virtual ~THttpClient() = default;
    // readBufferSize: the bytes the network layer may hold before the caller reads them.
    virtual std::unique_ptr<THttpGet> get(const QUrl& address, qint64 readBufferSize,
                                          THttpGet::THandlers handlers) = 0;
};

// A new client, owned by the caller; null when the network cannot be used.
extern "C" THttpClient* KovaNewHttpClient() noexcept;
