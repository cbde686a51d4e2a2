/*
 * Helpers for the common look of the fixed-size dialogs: a 9-point Arial font, solid backgrounds
 * and one-pixel rules.
 */
#include "settings/dialogs/DialogLook.h"

#include <QWidget>

namespace DialogLook {

QFont DialogFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    return font;
}

QWidget* Filled(QWidget* widget, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    // A child widget does not paint its Window colour unless it fills its background
    // automatically, so without this the palette change would not show.
    widget->setAutoFillBackground(true);
    return widget;
}

QWidget* Rule(Qt::Orientation orientation, QWidget* parent)
{
    QWidget* line = Filled(new QWidget(parent), RuleColour);
    // Only one dimension is fixed; the caller's geometry gives the length.
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

} // namespace DialogLook
