#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <functional>

// The application of a start-up benchmark's child process. When a window has been exposed, and
// so painted and flushed for the first time (Qt does both while it delivers the expose event), it
// prints "frame <milliseconds since main began> <processor milliseconds since the process began>"
// for the parent. Then, as soon as an event handled straight from the event loop leaves the
// program ready for the user (isReady), it prints "ready" with the same two figures and ends the
// process; a program without such a test is ready at its first frame. The processor time,
// loading of libraries included, holds steady on a busy machine, where the time on the clock
// does not.
class TStartupApplication : public QApplication
{
public:
    using TIsReady = std::function<bool()>;

    TStartupApplication(int& argc, char** argv, const QElapsedTimer& sinceMain,
                        TIsReady isReady = {})
        : QApplication(argc, argv), m_sinceMain(sinceMain), m_isReady(std::move(isReady))
    {}

    bool notify(QObject* receiver, QEvent* event) override
    {
        // Looked at before the delivery, which may delete the receiver (a deferred delete).
        const auto* window =
            event->type() == QEvent::Expose ? qobject_cast<QWindow*>(receiver) : nullptr;
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        if (!m_framed && window && window->isExposed()) {
            m_framed = true;
            print("frame");
            if (!m_isReady)
                ready();
        }
        // Only once the event loop has the control back: the user cannot work before.
        if (m_framed && m_depth == 0 && m_isReady())
            ready();
        return handled;
    }

private:
    [[noreturn]] void ready() const
    {
        print("ready");
        std::_Exit(0); // at once: what comes after the ready moment is not measured
    }

    void print(const char* moment) const
    {
        timespec processor{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &processor);
        std::printf("%s %.3f %.3f\n", moment, double(m_sinceMain.nsecsElapsed()) / 1e6,
                    double(processor.tv_sec) * 1e3 + double(processor.tv_nsec) / 1e6);
        std::fflush(stdout);
    }

    const QElapsedTimer& m_sinceMain;
    TIsReady m_isReady;
    bool m_framed = false;
    int m_depth = 0;
};
