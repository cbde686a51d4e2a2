/*
 * Flattens text to one line by turning each line break into a space.
 */
#include "common/SingleLine.h"

QString SingleLine(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString line = text;
    // CR LF is replaced first, so the pair gives one space and not two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}
