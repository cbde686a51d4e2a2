#pragma once

#include "common/Clock.h"

#include <QObject>
#include <QString>

#include <deque>

// How far the running item has come.
struct TDownloadProgress
{
    QString fileName;
    qint64 bytesDone = 0;
    qint64 bytesTotal = -1; // -1 while the server has not said
    double bytesPerSecond = 0;
    qint64 secondsLeft = -1; // -1 while it cannot be estimated
    bool stalled = false;    // no bytes have come for a while
};

// The progress of an item that has received bytesDone of bytesTotal, of which recentBytes came in
// the last recentMs milliseconds: the rate is that of the recent bytes, and the time left is the
// time the bytes still to come take at that rate.
TDownloadProgress MeasureProgress(const QString& fileName, qint64 bytesDone, qint64 bytesTotal,
                                  qint64 recentBytes, qint64 recentMs);

// The figures of the item being downloaded, kept up to date as time passes whether bytes come or
// not: the transfer rate is that of the last RecentMs (so it falls while the server sends
// nothing), and a download that has had no bytes for that long is stalled. The figures are
// sent on every arrival of bytes and every RefreshMs between them.
class TProgressMeter : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 RecentMs = 5000;
    static constexpr qint64 RefreshMs = 1000;

    explicit TProgressMeter(QObject* parent = nullptr);
    ~TProgressMeter() override;

    // Tests move time by hand, from before the first item; the clock must outlive this object.
    void useClock(TClock& clock);

    // A new item begins, with nothing received yet.
    void start(const QString& fileName);
    // Bytes have come: bytesDone in all, of bytesTotal (-1 when unknown).
    void received(qint64 bytesDone, qint64 bytesTotal);
    // The item has ended: no more figures until the next start.
    void stop();

    TDownloadProgress progress() const;

Q_SIGNALS:
    void changed(const TDownloadProgress& progress);

private:
    struct TArrival
    {
        qint64 time;
        qint64 bytesDone;
    };

    void refresh();
    void armRefresh();
    void forgetOldArrivals();
    qint64 bytesDoneAt(qint64 time) const;

    TSteadyClock m_steadyClock;
    TClock* m_clock;
    bool m_running = false;
    QString m_fileName;
    qint64 m_bytesDone = 0;
    qint64 m_bytesTotal = -1;
    qint64 m_started = 0;
    // Oldest first: those of the recent span, and the last one before it.
    std::deque<TArrival> m_arrivals;
};
