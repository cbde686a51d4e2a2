#pragma once

#include <QtGlobal>
#include <functional>

class TClock;

// When to write the recovery copy: QuietDelay after the last change, and never later than
// LongestDelay after the first change not yet written, so that a user who types on without a
// pause still gets a copy every LongestDelay. A change costs no more than restarting a timer:
// nothing is copied or written until the time comes.
class TRecoverySchedule
{
public:
    static constexpr qint64 QuietDelay = 2000;
    static constexpr qint64 LongestDelay = 5000;

    TRecoverySchedule(TClock& clock, std::function<void()> due);
    ~TRecoverySchedule();
    TRecoverySchedule(const TRecoverySchedule&) = delete;
    TRecoverySchedule& operator=(const TRecoverySchedule&) = delete;

    void Changed();
    // The changes so far need no copy (they were saved or dropped).
    void Cancel();
    bool Pending() const { return m_pending; }

    // Moves the waiting write, if any, to another clock.
    void UseClock(TClock& clock);

private:
    void Wake();
    void Arm();

    TClock* m_clock;
    std::function<void()> m_due;
    bool m_pending = false;
    qint64 m_firstChange = 0;
    qint64 m_lastChange = 0;
};
