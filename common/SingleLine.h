#pragma once

#include <QString>

// The text with every line break (CR LF, CR or LF) replaced by one space, for the line-based files
// (settings, recent list) where a line break inside a value would split it in two.
QString SingleLine(const QString& text);
