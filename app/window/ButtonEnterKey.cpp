/*
 * Turns a plain Enter press that reaches the watched window into a click on that window's focused,
 * enabled button, and consumes it.
 */
#include "app/window/ButtonEnterKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace {

bool IsEnter(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Only the keypad modifier is ignored, so keypad Enter counts, but Shift+Enter or Ctrl+Enter
    // pass on untouched.
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
           (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

} // namespace

bool TButtonEnterKey::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    // A button focused in another window is left alone, since the filter may watch more than one
    // window.
    if (!IsEnter(*event) || !button || !button->isEnabled() || button->window() != watched)
        return QObject::eventFilter(watched, event);
    button->click();
    return true;
}
