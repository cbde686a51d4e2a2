#include "app/window/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

QFont PixelFont(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void InstallFontSubstitutes()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")}) {
        if (!installed.contains(family))
            QFont::insertSubstitution(family, QStringLiteral("Liberation Sans"));
    }
}
