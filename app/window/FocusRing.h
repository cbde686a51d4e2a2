#pragma once

class QPainter;
class QWidget;

// Draws the ring that shows that a control painted by this program has the keyboard focus: a
// rounded frame in the palette's highlight colour just inside the control's edges, thick enough
// to be seen on pictures and gradients.
void PaintFocusRing(QPainter& painter, const QWidget& control);
