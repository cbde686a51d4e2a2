/*
 * A clickable picture. paintEvent draws the normal or the lit resource through RenderPicture,
 * shifted one pixel while pressed, and adds a focus ring when the button has focus. Enter and
 * leave events repaint the button, so the lit state follows the pointer.
 */
#include "app/window/PictureButton.h"

#include "app/window/FocusRing.h"
#include "app/window/Pictures.h"

#include <QPainter>

// Every ".svg" in the name is replaced, so "a.svg" becomes "a-hot.svg"; a name without ".svg"
// stays unchanged, and its lit picture is the same picture.
TPictureButton::TPictureButton(const QString& resource, const QSize& size, const QString& name,
                               const QString& description, QWidget* parent)
    : QAbstractButton(parent), m_resource(resource),
      m_hotResource(QString(resource).replace(QLatin1String(".svg"), QLatin1String("-hot.svg")))
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button; a click leaves the focus where the user was typing.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(name);
    setAccessibleDescription(description);
    setToolTip(description);
}

void TPictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A disabled button never lights up under the pointer.
    const bool hot = underMouse() && isEnabled();
    const QPoint offset = isDown() ? QPoint(1, 1) : QPoint();
    painter.drawPixmap(
        offset, RenderPicture(hot ? m_hotResource : m_resource, size(), devicePixelRatioF()));
    if (hasFocus())
        PaintFocusRing(painter, *this);
}

void TPictureButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void TPictureButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}
