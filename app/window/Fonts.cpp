/*
 * Builds fonts of the interface family sized in pixels, and sets that family as the application's
 * default.
 */
#include "app/window/Fonts.h"

#include <QApplication>

QFont PixelFont(int pixelSize, bool bold)
{
    QFont font(InterfaceFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void UseInterfaceFont()
{
    QFont font = QApplication::font();
    font.setFamilies({InterfaceFamily});
    QApplication::setFont(font);
}
