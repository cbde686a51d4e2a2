/*
 * A toolbar button that keyboard users can reach and operate: paintEvent adds a focus ring over
 * the standard drawing, and keyPressEvent opens the button's menu on the menu keys before falling
 * back to QToolButton's own handling.
 */
#include "app/window/ToolbarButton.h"

#include "app/window/FocusRing.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

Qt::KeyboardModifiers Modifiers(const QKeyEvent& event)
{
    // The keypad flag is dropped so that the keypad's Enter counts the same as Return.
    return event.modifiers() & ~Qt::KeypadModifier;
}

bool IsEnter(const QKeyEvent& event)
{
    return Modifiers(event) == Qt::NoModifier &&
           (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

bool OpensMenu(const QKeyEvent& event)
{
    // With Alt held, only Down opens the menu; Alt+Space and Alt+Enter do not.
    if (Modifiers(event) == Qt::AltModifier)
        return event.key() == Qt::Key_Down;
    return IsEnter(event) || (Modifiers(event) == Qt::NoModifier && event.key() == Qt::Key_Space);
}

} // namespace

TToolbarButton::TToolbarButton(QWidget* parent) : QToolButton(parent)
{
    // Tab reaches the button; a click leaves the focus where the user was typing.
    setFocusPolicy(Qt::TabFocus);
}

void TToolbarButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    PaintFocusRing(painter, *this);
}

void TToolbarButton::keyPressEvent(QKeyEvent* event)
{
    if (menu() && OpensMenu(*event)) {
        showMenu();
        return;
    }
    QToolButton::keyPressEvent(event);
}
