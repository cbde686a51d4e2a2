#pragma once

#include <QString>

// The locale's short date format with a two-digit year widened to four digits ("M/d/yy" gives
// "M/d/yyyy"): the form of the dates in the settings file, on the home page, in the plan document
// and in the program's messages.
QString ShortDateFormat();
