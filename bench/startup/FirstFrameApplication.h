#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>

// The application of a start-up benchmark's child process. When a window has been exposed, and
// so painted and flushed for the first time (Qt does both while it delivers the expose event), it
// prints "frame <milliseconds since main began> <processor milliseconds since the process began>"
// for the parent and ends the process. The processor time, loading of libraries included, holds
// steady on a busy machine, where the time on the clock does not.
class TFirstFrameApplication : public QApplication
{
public:
    TFirstFrameApplication(int& argc, char** argv, const QElapsedTimer& sinceMain)
        : QApplication(argc, argv), m_sinceMain(sinceMain)
    {}

    bool notify(QObject* receiver, QEvent* event) override
    {
        // Looked at before the delivery, which may delete the receiver (a deferred delete).
        const auto* window =
            event->type() == QEvent::Expose ? qobject_cast<QWindow*>(receiver) : nullptr;
        const bool handled = QApplication::notify(receiver, event);
        if (window && window->isExposed()) {
            timespec processor{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &processor);
            std::printf("frame %.3f %.3f\n", double(m_sinceMain.nsecsElapsed()) / 1e6,
                        double(processor.tv_sec) * 1e3 + double(processor.tv_nsec) / 1e6);
            std::fflush(stdout);
            std::_Exit(0); // at once: what comes after the first frame is not measured
        }
        return handled;
    }

private:
    const QElapsedTimer& m_sinceMain;
};
