#include "app/window/BeforeInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <utility>

void TBeforeInput::Run(QObject& context, std::function<void()> work)
{
    new TBeforeInput(context, std::move(work));
}

TBeforeInput::TBeforeInput(QObject& context, std::function<void()> work)
    : QObject(&context), m_work(std::move(work))
{
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(0, this, &TBeforeInput::runOnce);
}

bool TBeforeInput::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->isInputEvent())
        runOnce();
    return false;
}

// The work may open a dialog, whose own event loop delivers the input and the next turn's call:
// both find it taken.
void TBeforeInput::runOnce()
{
    if (!m_work)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    const std::function<void()> work = std::exchange(m_work, nullptr);
    deleteLater();
    work();
}
