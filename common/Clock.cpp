/*
 * Counts milliseconds from construction and runs at most one pending wake-up through a single-shot
 * timer: each WakeAt replaces the pending call, and CancelWake drops it.
 */
#include "common/Clock.h"

#include <algorithm>
#include <limits>
#include <utility>

TSteadyClock::TSteadyClock()
{
    m_elapsed.start();
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // Taken out first: the call may ask for the next wake-up.
        if (TWake wake = std::exchange(m_wake, {}))
            wake();
    });
}

qint64 TSteadyClock::Now() const
{
    return m_elapsed.elapsed();
}

void TSteadyClock::WakeAt(qint64 time, TWake wake)
{
    m_wake = std::move(wake);
    // A time already past fires at once, and longer waits are cut to int's range for QTimer.
    const qint64 wait = std::clamp<qint64>(time - Now(), 0, std::numeric_limits<int>::max());
    m_timer.start(int(wait));
}

void TSteadyClock::CancelWake()
{
    m_timer.stop();
    m_wake = {};
}
