#pragma once

#include <QString>

// The text without the characters that XML 1.0 cannot hold: control characters other than tab,
// line feed and carriage return, lone surrogates, U+FFFE and U+FFFF. Characters beyond the first
// plane (a surrogate pair) stay whole. Most texts hold none of them and are returned as they are,
// without a copy.
QString XmlSafeText(const QString& text);
