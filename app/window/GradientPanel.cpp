/*
 * Paints the panel band by band, each band's colour a linear blend of the top and bottom colours,
 * then draws the line over the bottom pixel row.
 */
#include "app/window/GradientPanel.h"

#include <QPainter>

TGradientPanel::TGradientPanel(QWidget* parent) : QWidget(parent)
{}

QColor TGradientPanel::bandColour(int band)
{
    const auto blend = [band](int top, int bottom) {
        // Integer blend: band 0 gives the top colour and band 19 the bottom; red runs 255 to 235,
        // so band 10 gives 255 + (-200 / 19) = 245.
        return top + (bottom - top) * band / (Bands - 1);
    };
    return QColor(blend(TopColour.red(), BottomColour.red()),
                  blend(TopColour.green(), BottomColour.green()),
                  blend(TopColour.blue(), BottomColour.blue()));
}

void TGradientPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int band = 0; band < Bands; ++band) {
        const int top = height() * band / Bands;
        const int bottom = height() * (band + 1) / Bands;
        painter.fillRect(0, top, width(), bottom - top, bandColour(band));
    }
    painter.fillRect(0, height() - 1, width(), 1, LineColour);
}
