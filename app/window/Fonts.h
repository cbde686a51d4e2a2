#pragma once

#include <QFont>
#include <QString>

// A font of the given family and size in pixels, as the window's texts are specified.
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

// The window's texts name the classic desktop faces "Tahoma" and "MS Sans Serif"; where those are
// not installed they are drawn with Liberation Sans, whose letters have the same widths as
// Arial's, so that captions fit their buttons as designed.
void InstallFontSubstitutes();
