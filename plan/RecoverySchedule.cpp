/*
 * Decides when the recovery copy callback runs, using one wake of the injected clock. Changed
 * records times and arms the wake. Cancel and the destructor cancel the wake, UseClock moves a
 * pending wake to another clock, and Wake clears pending before it calls due.
 */
#include "plan/RecoverySchedule.h"

#include "common/Clock.h"

#include <algorithm>

TRecoverySchedule::TRecoverySchedule(TClock& clock, std::function<void()> due)
    : m_clock(&clock), m_due(std::move(due))
{}

TRecoverySchedule::~TRecoverySchedule()
{
    m_clock->CancelWake();
}

void TRecoverySchedule::Changed()
{
    m_lastChange = m_clock->Now();
    if (!m_pending) {
        m_pending = true;
        m_firstChange = m_lastChange;
    }
    Arm();
}

void TRecoverySchedule::Cancel()
{
    m_pending = false;
    m_clock->CancelWake();
}

void TRecoverySchedule::UseClock(TClock& clock)
{
    m_clock->CancelWake();
    m_clock = &clock;
    if (m_pending) {
        // Both times restart from the new clock's Now, so the wait is measured on that clock
        // alone.
        m_firstChange = m_lastChange = m_clock->Now();
        Arm();
    }
}

void TRecoverySchedule::Arm()
{
    // With changes at 0, 1000, 2000, 3000 and 4000, the last one gives min(6000, 5000), so the
    // wake comes at 5000.
    const qint64 due = std::min(m_lastChange + QuietDelay, m_firstChange + LongestDelay);
    m_clock->WakeAt(due, [this] { Wake(); });
}

void TRecoverySchedule::Wake()
{
    // Pending is cleared first, so a Changed made during m_due starts a new window with a fresh
    // first change.
    m_pending = false;
    m_due();
}
