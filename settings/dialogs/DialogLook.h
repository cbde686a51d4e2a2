#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The look shared by the preferences dialog and the about box: both have fixed sizes, so their
// text uses a font of known widths (Arial, or a font with its metrics) rather than the desktop's.
namespace DialogLook {

inline const QColor BandColour{244, 244, 244}; // header and button bands
inline const QColor RuleColour{204, 204, 204}; // lines between areas

QFont DialogFont();

// Paints the widget's background in the colour; returns the widget.
QWidget* Filled(QWidget* widget, const QColor& colour);

// A one-pixel line: horizontal lines are 1 pixel high, vertical ones 1 pixel wide.
QWidget* Rule(Qt::Orientation orientation, QWidget* parent = nullptr);

} // namespace DialogLook
