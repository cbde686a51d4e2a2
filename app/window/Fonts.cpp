#include "app/window/Fonts.h"

QFont PixelFont(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Qt tries a family's substitutes only when the family itself is not installed, so they are
// given unconditionally; asking which families are installed would make Qt read every font on
// the system before the window could show.
void InstallFontSubstitutes()
{
    for (const QString& family : {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")})
        QFont::insertSubstitution(family, QStringLiteral("Liberation Sans"));
}
