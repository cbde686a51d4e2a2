/*
 * Draws a clickable picture. While the mouse is over an enabled button it shows the hot variant,
 * whose resource name has "-hot.svg" in place of ".svg", and while pressed it shifts one pixel
 * right and down. Hover events and repaints on enter and leave keep the picture in step with the
 * mouse; the button never takes keyboard focus.
 */
#include "app/PictureButton.h"

#include "app/Pictures.h"

#include <QPainter>

TPictureButton::TPictureButton(const QString& resource, const QSize& size, QWidget* parent)
    : QAbstractButton(parent), m_resource(resource),
      m_hotResource(QString(resource).replace(QLatin1String(".svg"), QLatin1String("-hot.svg")))
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TPictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool hot = underMouse() && isEnabled();
    const QPoint offset = isDown() ? QPoint(1, 1) : QPoint();
    painter.drawPixmap(
        offset, RenderPicture(hot ? m_hotResource : m_resource, size(), devicePixelRatioF()));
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
