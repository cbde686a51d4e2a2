/*
 * A fixed-size widget that paints its picture resource through RenderPicture at the widget's size
 * and pixel ratio; setPicture resizes the widget and schedules a repaint.
 */
#include "app/window/PictureBox.h"

#include "app/window/Pictures.h"

#include <QPainter>

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent)
{}

TPictureBox::TPictureBox(const QString& resource, const QSize& size, QWidget* parent)
    : QWidget(parent)
{
    setPicture(resource, size);
}

void TPictureBox::setPicture(const QString& resource, const QSize& size)
{
    m_resource = resource;
    // PictureSize returns an invalid size for a missing file, and expandedTo turns that into 0x0.
    setFixedSize((size.isValid() ? size : PictureSize(resource)).expandedTo(QSize(0, 0)));
    update();
}

void TPictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, RenderPicture(m_resource, size(), devicePixelRatioF()));
}
