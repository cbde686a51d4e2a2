#pragma once

#include <QFont>
#include <QString>

// The one family of the window's texts, its menus and tooltips included: the face that Debian
// draws the plan document's Arial with, whose letters have Arial's widths, so that captions fit
// their buttons as designed. A desktop without it draws every text with its one fallback.
inline const QString InterfaceFamily = QStringLiteral("Liberation Sans");

// A font of the interface family in the given size in pixels, as the window's texts are sized.
QFont PixelFont(int pixelSize, bool bold = false);

// Makes the interface family the application's at the desktop's size, so that what takes no font
// from the window (menus, tooltips, pop-ups) draws with the same family as the rest.
void UseInterfaceFont();
