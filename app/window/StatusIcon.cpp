/*
 * Draws step status icons on demand through a custom icon engine, so each requested size is
 * painted anew rather than scaled from one bitmap. paint centres a square in the target, derives a
 * pen width from its side and hands the inset circle to paintCircle, which draws either the
 * outline or the filled circle with a tick. pixmap reuses paint on a transparent bitmap.
 */
#include "app/window/StatusIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

const QColor Outline(128, 124, 112);
const QColor AnsweredFill(52, 140, 72);

// Draws the picture into any rectangle; the icon's pixmaps are painted at their device size.
class TStatusIconEngine : public QIconEngine
{
public:
    explicit TStatusIconEngine(TStepStatus status) : m_status(status) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        const qreal side = qMin(rect.width(), rect.height());
        // The pen grows with size but never drops below one pixel: a 24-pixel side gives a pen of
        // 2 and a circle 20 across, inset by 2 on each side.
        const qreal pen = qMax<qreal>(1.0, side / 12.0);
        const QRectF circle(rect.x() + (rect.width() - side) / 2 + pen,
                            rect.y() + (rect.height() - side) / 2 + pen, side - 2 * pen,
                            side - 2 * pen);
        paintCircle(*painter, circle, pen);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new TStatusIconEngine(m_status); }

private:
    void paintCircle(QPainter& painter, const QRectF& circle, qreal pen) const
    {
        switch (m_status) {
        case TStepStatus::Empty:
            painter.setPen(QPen(Outline, pen));
            painter.setBrush(Qt::white);
            painter.drawEllipse(circle);
            break;
        case TStepStatus::Answered:
            painter.setPen(Qt::NoPen);
            painter.setBrush(AnsweredFill);
            // Grown by half a pen on each side, the fill reaches the outer edge that the Empty
            // outline's centred pen would, so both circles are the same size.
            painter.drawEllipse(circle.adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2));
            paintTick(painter, circle, pen);
            break;
        }
    }

    static void paintTick(QPainter& painter, const QRectF& circle, qreal pen)
    {
        const auto at = [&circle](qreal x, qreal y) {
            return QPointF(circle.left() + x * circle.width(), circle.top() + y * circle.height());
        };
        // The tick's points are fractions of the circle, so the tick scales with it; its stroke is
        // 1.6 pens wide, 3.2 for a pen of 2.
        QPen tick(Qt::white, pen * 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(tick);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF{at(0.26, 0.52), at(0.43, 0.69), at(0.75, 0.33)});
    }

    TStepStatus m_status;
};

} // namespace

QIcon StepStatusIcon(TStepStatus status)
{
    return QIcon(new TStatusIconEngine(status));
}

QString StepStatusText(TStepStatus status)
{
    switch (status) {
    case TStepStatus::Empty:
        return QStringLiteral("No answer yet");
    case TStepStatus::Answered:
        return QStringLiteral("Answered");
    }
    return {};
}
