/*
 * Draws the focus ring with the painter's state saved and restored around it, so the caller's pen
 * and hints are kept.
 */
#include "app/window/FocusRing.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

void PaintFocusRing(QPainter& painter, const QWidget& control)
{
    constexpr qreal Width = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(control.palette().color(QPalette::Highlight), Width));
    painter.setBrush(Qt::NoBrush);
    // Half the pen width inward keeps the centred stroke inside the control: a 100 by 30 control
    // is framed from 1,1 to 99,29.
    const qreal inset = Width / 2;
    painter.drawRoundedRect(QRectF(control.rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
    painter.restore();
}
