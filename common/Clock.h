#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// A time source for what runs on a schedule (recovery copies, download progress): a monotonic
// clock in milliseconds and one wake-up call. The program uses the steady clock and a timer of the
// event loop; tests move time by hand.
class TClock
{
public:
    using TWake = std::function<void()>;

    virtual ~TClock() = default;

    virtual qint64 Now() const = 0;
    // Calls wake once Now() reaches time; a later call replaces a wake-up still waiting.
    virtual void WakeAt(qint64 time, TWake wake) = 0;
    virtual void CancelWake() = 0;
};

// The clock of the running program: wake-ups come from the event loop of the thread it lives in.
class TSteadyClock : public TClock
{
public:
    TSteadyClock();

    qint64 Now() const override;
    void WakeAt(qint64 time, TWake wake) override;
    void CancelWake() override;

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    TWake m_wake;
};
