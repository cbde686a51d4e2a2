#include "app/PictureButton.h"

#include "app/Pictures.h"

#include <QPainter>

TPictureButton::TPictureButton(const QString& resource, const QSize& size, QWidget* parent)
    : QAbstractButton(parent), m_resource(resource)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TPictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 98, 159, isDown() ? 40 : 22));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    const QPoint offset = isDown() ? QPoint(1, 1) : QPoint();
    painter.drawPixmap(offset, RenderPicture(m_resource, size(), devicePixelRatioF()));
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
