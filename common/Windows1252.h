#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows code page 1252, the 8-bit text of files written on Western European Windows systems
// (initialisation files, RTF documents). Qt has no converter for it, and Latin-1 is not it: the
// bytes 0x80 to 0x9F hold the euro sign, typographic quotes, dashes and a few letters.

// Every byte is a character. The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) read as the C1 control character of the same number, as Windows reads them, so
// that text read and written back keeps them.
QString FromWindows1252(QByteArrayView bytes);

// The byte of one UTF-16 unit, or '?' where the code page holds no such character: what
// Windows writes with the code page's default character and no best-fit mapping. The C1 controls
// U+0081, U+008D, U+008F, U+0090 and U+009D give their own byte, the others '?'.
char Windows1252Byte(char16_t unit);

// The text in the code page. A character the code page cannot hold becomes one '?', also a
// character beyond the first plane (a surrogate pair) and a lone surrogate.
QByteArray ToWindows1252(QStringView text);
