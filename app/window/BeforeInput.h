#pragma once

#include <QObject>
#include <functional>

// Runs work once, at the event loop's next turn, or sooner, when input for the application (a key,
// a shortcut, the mouse, the wheel, a touch) arrives before that: the input is then handled after
// the work. For what the window needs before the user can act on it, but not on its first frame.
class TBeforeInput : public QObject
{
public:
    // The work is dropped if the context is deleted first.
    static void Run(QObject& context, std::function<void()> work);

private:
    TBeforeInput(QObject& context, std::function<void()> work);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void runOnce();

    std::function<void()> m_work;
};
