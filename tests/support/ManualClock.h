#pragma once

#include "common/Clock.h"

#include <algorithm>
#include <utility>

// A clock that stands still until the test moves it; a wake-up on the way is made at its own time.
class TManualClock : public TClock
{
public:
    qint64 Now() const override { return m_now; }

    void WakeAt(qint64 time, TWake wake) override
    {
        m_due = time;
        m_wake = std::move(wake);
    }

    void CancelWake() override { m_wake = {}; }

    void Advance(qint64 milliseconds)
    {
        const qint64 end = m_now + milliseconds;
        while (m_wake && m_due <= end) {
            m_now = std::max(m_now, m_due);
            std::exchange(m_wake, {})();
        }
        m_now = end;
    }

private:
    qint64 m_now = 0;
    qint64 m_due = 0;
    TWake m_wake;
};
