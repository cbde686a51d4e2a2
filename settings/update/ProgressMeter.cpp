/*
 * Turns byte arrivals into progress figures for one item at a time. start() resets the figures and
 * arms a wake, received() records each running total with its time, and refresh() fires every
 * RefreshMs to forget old arrivals, rearm and emit, so the rate keeps falling while nothing comes.
 * progress() takes the bytes of the last RecentMs and passes them to MeasureProgress. stop()
 * cancels the pending wake, and useClock swaps the clock that every time is read from.
 */
#include "settings/update/ProgressMeter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

TDownloadProgress MeasureProgress(const QString& fileName, qint64 bytesDone, qint64 bytesTotal,
                                  qint64 recentBytes, qint64 recentMs)
{
    TDownloadProgress progress;
    progress.fileName = fileName;
    progress.bytesDone = bytesDone;
    progress.bytesTotal = bytesTotal;
    // The rate covers only the recent span: 10000 bytes in 5000 ms gives 2000 bytes per second. A
    // span of zero leaves the rate at 0.
    if (recentMs > 0)
        progress.bytesPerSecond = double(recentBytes) * 1000.0 / double(recentMs);
    // 6000 of 10000 bytes at 2000 bytes per second gives ceil(4000 / 2000) = 2 seconds. An unknown
    // total (-1) or a zero rate leaves secondsLeft at -1.
    if (bytesTotal >= 0 && bytesDone >= bytesTotal)
        progress.secondsLeft = 0;
    else if (bytesTotal >= 0 && progress.bytesPerSecond > 0)
        progress.secondsLeft =
            qint64(std::ceil(double(bytesTotal - bytesDone) / progress.bytesPerSecond));
    return progress;
}

TProgressMeter::TProgressMeter(QObject* parent) : QObject(parent), m_clock(&m_steadyClock)
{}

TProgressMeter::~TProgressMeter()
{
    m_clock->CancelWake();
}

void TProgressMeter::useClock(TClock& clock)
{
    m_clock->CancelWake();
    m_clock = &clock;
}

void TProgressMeter::start(const QString& fileName)
{
    m_running = true;
    m_fileName = fileName;
    m_bytesDone = 0;
    m_bytesTotal = -1;
    m_started = m_clock->Now();
    m_arrivals.clear();
    armRefresh();
}

void TProgressMeter::received(qint64 bytesDone, qint64 bytesTotal)
{
    if (!m_running)
        return;
    m_bytesDone = bytesDone;
    m_bytesTotal = bytesTotal;
    const qint64 now = m_clock->Now();
    // Arrivals at the same clock reading merge into one entry, which keeps the deque in time order
    // for bytesDoneAt's binary search.
    if (!m_arrivals.empty() && m_arrivals.back().time == now)
        m_arrivals.back().bytesDone = bytesDone;
    else
        m_arrivals.push_back({now, bytesDone});
    forgetOldArrivals();
    emit changed(progress());
}

void TProgressMeter::stop()
{
    m_running = false;
    m_clock->CancelWake();
}

TDownloadProgress TProgressMeter::progress() const
{
    const qint64 now = m_clock->Now();
    // Until RecentMs have passed since start, the span begins at the start, so the rate is that of
    // the whole item so far.
    const qint64 spanStart = std::max(m_started, now - RecentMs);
    // Whatever came at the very start belongs to the first span.
    const qint64 recentBytes =
        spanStart == m_started ? m_bytesDone : m_bytesDone - bytesDoneAt(spanStart);
    TDownloadProgress progress =
        MeasureProgress(m_fileName, m_bytesDone, m_bytesTotal, recentBytes, now - spanStart);
    // An item is never stalled in its first RecentMs, even when no bytes have come.
    progress.stalled = now - m_started >= RecentMs && recentBytes == 0;
    return progress;
}

void TProgressMeter::refresh()
{
    forgetOldArrivals();
    armRefresh();
    emit changed(progress());
}

void TProgressMeter::armRefresh()
{
    // refresh() arms the next wake, so the figures keep coming until stop() cancels it.
    m_clock->WakeAt(m_clock->Now() + RefreshMs, [this] { refresh(); });
}

// Only the last arrival before the recent span is needed, to tell the bytes done when it began.
void TProgressMeter::forgetOldArrivals()
{
    const qint64 spanStart = m_clock->Now() - RecentMs;
    // With arrivals at 1000, 3000 and 8000 ms and now at 9000 (span start 4000), the one at 1000
    // goes and the one at 3000 stays as the last before the span.
    while (m_arrivals.size() >= 2 && m_arrivals[1].time <= spanStart)
        m_arrivals.pop_front();
}

qint64 TProgressMeter::bytesDoneAt(qint64 time) const
{
    const auto later =
        std::upper_bound(m_arrivals.begin(), m_arrivals.end(), time,
                         [](qint64 when, const TArrival& arrival) { return when < arrival.time; });
    // When no arrival came at or before time, nothing had been received then.
    return later == m_arrivals.begin() ? 0 : std::prev(later)->bytesDone;
}
